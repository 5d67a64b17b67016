// Reading the two kinds of page.
#include "engine/base/Exceptions.h"
#include "game/story/pages/ChoicePage.h"
#include "game/story/pages/LevelContext.h"
#include "game/story/pages/TransitionPage.h"

namespace game::story {

using app::OutcomeType;

// Without a cutscene PlayCutscene returns at once, so the page is passed straight away.
engine::Routine TransitionPage::Read(std::shared_ptr<LevelContext> context) {
    co_await context->PlayCutscene(m_cutscene);
    context->FinishPage();
}

std::optional<ChoiceOption> ChoicePage::OptionOfType(OutcomeType type) const {
    for (const ChoiceOption& option : m_choiceOptions)
        if (option.Type() == type) return option;
    return std::nullopt;
}

// Good and Special finish the page; Bad leaves the page index alone, so that after a revive the
// same page is read again from its intro.
engine::Routine ChoicePage::Read(std::shared_ptr<LevelContext> context) {
    co_await context->PlayCutscene(m_intro);
    co_await context->AskForChoices(m_choiceOptions);
    const ChoiceOption choice = *context->currentChoice;
    const size_t picked = static_cast<size_t>(context->currentOptionIndex);
    std::shared_ptr<engine::TimelineAsset> cutscene = picked < m_optionCutscenes.size() ? m_optionCutscenes[picked] : nullptr;
    LevelContext* raw = context.get();
    // Scheduled before the cutscene plays because the delay counts from now. The raw pointer keeps
    // the pending call from owning the context, whose destructor must kill that call.
    context->InvokeAtCutsceneTime(cutscene, -RevealBeforeEnd, [raw] { raw->ShowOutcome(nullptr); });
    co_await context->PlayCutscene(cutscene);
    switch (choice.Type()) {
        case OutcomeType::Good:
        case OutcomeType::Special:
            context->FinishPage();
            co_await context->PlayCutscene(m_outro);
            // Not awaited, so the next page can start while the choices hide; a failure does wait
            // below, so game over comes after they are hidden.
            context->HideChoices(nullptr);
            break;
        case OutcomeType::Bad:
            context->Fail();
            co_await context->HideChoices();
            break;
        default:
            throw engine::ArgumentOutOfRangeException("type", app::ToString(choice.Type()),
                                                      "page-based levels take Good, Bad and Special options only");
    }
}

}  // namespace game::story
