/*
 * Turns a choice marker into a paused director and a presented choice, then acts on the index the
 * player picks. The director, the shared State and the entry point carry the flow from OnNotify to
 * OnChoice.
 */
#include "game/story/levels/ChoiceScenario.h"

#include "engine/base/Exceptions.h"
#include "game/story/levels/ChoiceReveal.h"
#include "game/story/levels/EntryPoint.h"

namespace game::story {

void ChoiceScenario::OnNotify(const ChoiceMarker& choice, EntryPoint& input) {
    if (engine::PlayableDirector* d = director.Get()) {
        // Evaluate applies the new time before the pause: a marker at 12 s freezes the picture at
        // 12.016 s.
        d->SetTime(choice.Time() + FreezeOffset);
        d->Evaluate();
        d->Pause();
    }
    state->CurrentChoice += 1;
    // The marker lives in the timeline asset, which outlives the play; the
    // entry point lives as long as the level player that owns the scenarios.
    const ChoiceMarker* marker = &choice;
    EntryPoint* entry = &input;
    std::weak_ptr<EntryPoint> alive = input.weak_from_this();
    choiceMaker->PresentChoice(choice.Options(), state->CurrentChoice, [this, marker, entry, alive](int index) {
        if (!alive.expired()) OnChoice(*marker, index, *entry);
    });
    if (listener) listener->OnChoiceStarted(state->CurrentChoice);
}

void ChoiceScenario::OnChoice(const ChoiceMarker& choice, int index, EntryPoint& input) {
    const auto& options = choice.Options();
    if (index < 0 || static_cast<size_t>(index) >= options.size())
        throw engine::ArgumentOutOfRangeException("index", std::to_string(index));
    const Option& option = options[static_cast<size_t>(index)];
    state->TrackSelect(index, option);
    // A jump is dispatched within this call; without one the paused director simply resumes. The
    // reveal is queued in both cases, stamped with the attempt current after that step.
    if (option.GetJump().CanJump()) {
        input.ChainImmediate(option.GetJump());
    } else if (engine::PlayableDirector* d = director.Get()) {
        d->Resume();
    }
    input.Chain(ChoiceReveal(state->AttemptIndex), option.RevealDelay());
}

}  // namespace game::story
