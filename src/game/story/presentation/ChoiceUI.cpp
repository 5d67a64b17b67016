/*
 * Lays out a row of buttons for a choice, waits for a pick and then reveals and hides the result.
 * Both ways of asking check the option count first, then fill the buttons and hide the spare ones;
 * a pick locks the row, highlights it and only then reaches the caller. Revealing the outcome and
 * hiding the row are separate calls made by the caller, and buttons are found there by the index
 * they were given, not by their position in the row.
 */
#include "game/story/presentation/ChoiceUI.h"

#include <memory>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/story/levels/Option.h"
#include "game/story/pages/ChoiceOption.h"

namespace game::story {

void ChoiceUI::Reflect(engine::TypeBuilder<ChoiceUI>& t) {
    t.Field("m_buttons", &ChoiceUI::m_buttons)
        .Field("m_config", &ChoiceUI::m_config)
        .Field("m_layout", &ChoiceUI::m_layout)
        .Field("m_spacings", &ChoiceUI::m_spacings)
        .Implements<IChoiceMaker>("IChoiceMaker")
        .Implements<IMakeChoices>("IMakeChoices");
}

void ChoiceUI::Inject(engine::Container& container) { levelState = container.TryResolve<app::ILevelState>(); }

// The constructor is looked up on this same object and may be absent, in which case PresentChoice
// styles the buttons itself.
void ChoiceUI::Awake() { buttonConstructor = GetGameObject()->GetComponent<IButtonConstructor>(); }

// The upper limit is the smaller of the two lists: 3 buttons with 2 spacings allow 1 or 2 options.
// All checks come before the spacing is set and before the callers touch a button, so a bad count
// throws without leaving a half-filled row.
void ChoiceUI::LayOut(size_t count) {
    if (count < 1 || count > m_buttons.size() || count > m_spacings.size())
        throw engine::ArgumentOutOfRangeException(
            "options", std::to_string(count),
            "a choice needs 1 to " + std::to_string(std::min(m_buttons.size(), m_spacings.size())) + " options");
    for (size_t i = 0; i < count; ++i)
        if (!ButtonAt(i)) throw engine::InvalidOperationException("[ChoiceUI] button " + std::to_string(i) + " is missing");
    // Entry count - 1 belongs to this count, so 2 options use m_spacings[1].
    if (m_layout) m_layout->m_spacing = m_spacings[count - 1];
}

void ChoiceUI::PresentChoice(const std::vector<Option>& options, int choiceIndex, std::function<void(int)> callback) {
    // A delayed hide left over from the previous outcome would otherwise fire later and hide the
    // new choice.
    animation.Kill();
    const size_t n = options.size();
    LayOut(n);
    // Captures the count instead of the options, since the vector belongs to the caller and the
    // pick comes later. The row is locked before the callback runs, so a callback that presents
    // the next choice does not have its new buttons locked afterwards.
    auto onSelected = [this, n, callback](int index) {
        for (size_t i = 0; i < n; ++i)
            if (ChoiceButton* b = ButtonAt(i)) {
                b->ResetListeners();
                b->SetInteractable(false);
            }
        HighlightOutcome(index);
        if (callback) callback(index);
    };
    // Without a level state the level is None, and the constructor receives that.
    const app::LevelID level = levelState ? levelState->CurrentLevelID() : app::LevelID::None;
    for (size_t i = 0; i < n; ++i) {
        ChoiceButton* button = ButtonAt(i);
        ButtonConstructionData data{static_cast<int>(i), options[i].Type(), level, choiceIndex, options[i], onSelected};
        if (buttonConstructor) {
            buttonConstructor->PrepareButton(*button, std::move(data));
        } else {
            // Without a constructor on the row, each option keeps its own style.
            button->SetIndex(data.Index);
            button->SetIcon(data.Option.Icon());
            button->Selected.Subscribe(data.Callback);
            button->PrepareStyle(m_config.GetStyle(data.Type));
        }
        button->Show(nullptr);
        button->SetInteractable(true);
    }
    for (size_t i = n; i < m_buttons.size(); ++i)
        if (ChoiceButton* b = ButtonAt(i)) b->HideInstant();
}

void ChoiceUI::AskForChoice(const std::vector<ChoiceOption>& options, std::function<void(int)> callback) {
    const size_t n = options.size();
    LayOut(n);
    // Each button drops only this handler when a pick is made.
    auto tokens = std::make_shared<std::vector<engine::EventToken>>(n);
    // The handler has to exist before it can be subscribed, yet it needs the tokens that
    // subscribing returns. Sharing the vector solves this: every copy of the handler sees the
    // tokens filled in by the loop below.
    auto onSelected = [this, n, tokens, callback](int index) {
        for (size_t i = 0; i < n; ++i)
            if (ChoiceButton* b = ButtonAt(i)) {
                b->Selected.Unsubscribe((*tokens)[i]);
                b->SetInteractable(false);
            }
        HighlightOutcome(index);
        if (callback) callback(index);
    };
    for (size_t i = 0; i < n; ++i) {
        ChoiceButton* button = ButtonAt(i);
        button->SetIndex(static_cast<int>(i));
        button->SetIcon(options[i].Icon());
        (*tokens)[i] = button->Selected.Subscribe(onSelected);
        button->PrepareStyle(m_config.GetStyle(options[i].Type()));
        button->Show(nullptr);
        button->SetInteractable(true);
    }
    for (size_t i = n; i < m_buttons.size(); ++i)
        if (ChoiceButton* b = ButtonAt(i)) b->HideInstant();
}

// Goes over the whole row, so buttons beyond the current options are shaded too.
void ChoiceUI::HighlightOutcome(int index) {
    for (auto& ref : m_buttons)
        if (ChoiceButton* b = ref.Get()) {
            if (b->Index() == index) b->Highlight();
            else b->Shadow();
        }
}

// The callback is moved into the first button whose index matches, hence the return right after
// it. An index that matches no button throws, and the callback is not called.
void ChoiceUI::ShowOutcome(int index, app::OutcomeType type, std::function<void()> callback) {
    const OutcomeConfig::Style style = m_config.GetStyle(type);
    for (auto& ref : m_buttons)
        if (ChoiceButton* b = ref.Get(); b && b->Index() == index) {
            b->ShowOutcome(style, std::move(callback));
            return;
        }
    throw engine::ArgumentOutOfRangeException("index", std::to_string(index), "no choice button shows this option");
}

// The steps are chained through callbacks: reveal, wait for the given time, hide, then call back.
// The wait begins when the reveal has ended, so a time of 1 is added to the reveal time. The
// sequence is kept in a member so that a new choice or an instant hide can cancel the wait.
void ChoiceUI::ShowOutcomeAndHide(int index, app::OutcomeType type, float time, std::function<void()> callback) {
    animation.Kill();
    ShowOutcome(index, type, [this, time, callback] {
        animation = engine::Tween::Sequence().AppendInterval(time).AppendCallback([this, callback] { HideChoices(callback); });
    });
}

void ChoiceUI::HideChoices(std::function<void()> callback) {
    // Counts the buttons still to finish, shared by all the handlers because a hide can end after
    // this method has returned. It starts at the full size so that a button finishing at once
    // cannot bring it to zero early. With 3 entries and one missing, the missing one takes it from
    // 3 to 2 and the last hide runs the callback.
    auto left = std::make_shared<size_t>(m_buttons.size());
    for (auto& ref : m_buttons) {
        ChoiceButton* b = ref.Get();
        auto done = [left, callback] {
            if (--*left == 0 && callback) callback();
        };
        if (b) b->Hide(done);
        else done();
    }
}

void ChoiceUI::HideInstant() {
    animation.Kill();
    for (auto& ref : m_buttons)
        if (ChoiceButton* b = ref.Get()) b->HideInstant();
}

}  // namespace game::story

ENGINE_REGISTER_COMPONENT(game::story::ChoiceUI, "ChoiceUI")
