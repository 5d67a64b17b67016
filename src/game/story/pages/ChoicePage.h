#pragma once
// A page with a choice: the intro plays, the player picks, the picked option's
// cutscene plays (its outcome shows 1.5 s before it ends); a Good or Special
// pick goes on through the outro, a Bad pick fails the page, which keeps its
// place so that a revive reads it again from the intro.
#include <memory>
#include <optional>
#include <vector>

#include "engine/timeline/TimelineAsset.h"
#include "game/story/pages/BasePage.h"
#include "game/story/pages/ChoiceOption.h"

namespace game::story {

class ChoicePage : public BasePage {
public:
    static constexpr float RevealBeforeEnd = 1.5f;

    void Init(Level* parent, std::shared_ptr<engine::TimelineAsset> intro, std::shared_ptr<engine::TimelineAsset> outro) {
        BasePage::Init(parent);
        m_intro = std::move(intro);
        m_outro = std::move(outro);
    }
    const std::shared_ptr<engine::TimelineAsset>& Intro() const { return m_intro; }
    const std::shared_ptr<engine::TimelineAsset>& Outro() const { return m_outro; }
    std::vector<ChoiceOption>& ChoiceOptions() { return m_choiceOptions; }
    const std::vector<ChoiceOption>& ChoiceOptions() const { return m_choiceOptions; }
    // Each option's cutscene, by option index (loaded with the level).
    std::vector<std::shared_ptr<engine::TimelineAsset>>& OptionCutscenes() { return m_optionCutscenes; }

    std::optional<ChoiceOption> OptionOfType(app::OutcomeType type) const;
    std::optional<ChoiceOption> GoodOption() const { return OptionOfType(app::OutcomeType::Good); }

    bool InterstitialAfterPage() const override { return true; }
    engine::Routine Read(std::shared_ptr<LevelContext> context) override;

private:
    std::shared_ptr<engine::TimelineAsset> m_intro;
    std::shared_ptr<engine::TimelineAsset> m_outro;
    std::vector<ChoiceOption> m_choiceOptions;
    std::vector<std::shared_ptr<engine::TimelineAsset>> m_optionCutscenes;
};

}  // namespace game::story
