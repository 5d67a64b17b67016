#pragma once
// The row of choice buttons over a paused story. Timeline levels reach it as
// IChoiceMaker (each button prepared by the IButtonConstructor on the same
// object, which applies the special-option rule), page-based levels as
// IMakeChoices (each button styled by its option's type). Button i shows
// option i; buttons past the options hide at once. After a pick every shown
// button stops listening and turns non-interactable, so further taps or keys
// select nothing; the picked one grows, the others shade.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/contracts/IChoiceMaker.h"
#include "game/contracts/ILevelState.h"
#include "game/contracts/IMakeChoices.h"
#include "game/story/pages/OutcomeConfig.h"
#include "game/story/presentation/ChoiceButton.h"
#include "game/story/presentation/IButtonConstructor.h"

namespace game::story {

class ChoiceUI : public engine::Component, public IChoiceMaker, public IMakeChoices {
public:
    // --- scene data ---
    std::vector<engine::Ref<ChoiceButton>> m_buttons;
    OutcomeConfig m_config;
    engine::Ref<engine::HorizontalLayoutGroup> m_layout;
    std::vector<float> m_spacings;  // entry n-1: the spacing for n options
    // ------------------

    static void Reflect(engine::TypeBuilder<ChoiceUI>& t);
    void Inject(engine::Container& container) override;

    // IChoiceMaker
    void PresentChoice(const std::vector<Option>& options, int choiceIndex, std::function<void(int)> callback) override;
    void ShowOutcomeAndHide(int index, app::OutcomeType type, float time, std::function<void()> callback) override;
    void HideInstant() override;

    // IMakeChoices
    void AskForChoice(const std::vector<ChoiceOption>& options, std::function<void(int)> callback) override;
    void ShowOutcome(int index, app::OutcomeType type, std::function<void()> callback) override;
    void HideChoices(std::function<void()> callback) override;

protected:
    void Awake() override;

private:
    ChoiceButton* ButtonAt(size_t i) const { return i < m_buttons.size() ? m_buttons[i].Get() : nullptr; }
    // Checks the option count against the buttons and spacings, and sets the spacing.
    void LayOut(size_t count);
    void HighlightOutcome(int index);

    std::shared_ptr<app::ILevelState> levelState;
    IButtonConstructor* buttonConstructor = nullptr;
    engine::SequenceHandle animation;
};

}  // namespace game::story
