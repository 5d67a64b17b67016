/*
 * Shows and hides a screen by fading its canvas group, with the input flags set around the fade.
 * Show and Hide start a fade and give it the callback; the final state is set only when the
 * transition then calls EndShow or EndHide. The hiding flag holds the latest direction, so those
 * end steps can tell whether they still apply.
 */
#include "game/screens/UIScreenBehaviour.h"

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace game::screens {

void UIScreenBehaviour::Reflect(engine::TypeBuilder<UIScreenBehaviour>& t) {
    t.Base<ScreenBehaviour>()
        .Field("m_showDuration", &UIScreenBehaviour::m_showDuration)
        .Field("m_hideDuration", &UIScreenBehaviour::m_hideDuration);
}

void UIScreenBehaviour::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup)
        throw engine::ContentException("[UIScreenBehaviour] screen \"" + m_id + "\" needs a CanvasGroup on its object");
    // Done before the base class's Awake, so that its work runs with the screen already unseen and
    // closed to input.
    SetInvisible();
    ScreenBehaviour::Awake();
}

void UIScreenBehaviour::SetInvisible() {
    canvasGroup->SetAlpha(0.0f);
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksRaycasts(false);
}

void UIScreenBehaviour::SetVisible() {
    canvasGroup->SetAlpha(1.0f);
    canvasGroup->SetInteractable(true);
    canvasGroup->SetBlocksRaycasts(true);
}

void UIScreenBehaviour::Show(std::shared_ptr<Request> request, std::function<void()> callback) {
    hiding = false;
    Activate();
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksRaycasts(true);
    m_beforeShow.Raise();
    RaiseRequested(request);
    engine::Tween::Fade(canvasGroup.Get(), 1.0f, m_showDuration).OnComplete(std::move(callback));
}

void UIScreenBehaviour::Hide(std::function<void()> callback) {
    hiding = true;
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksRaycasts(true);
    m_beforeHide.Raise();
    engine::Tween::Fade(canvasGroup.Get(), 0.0f, m_hideDuration).OnComplete(std::move(callback));
}

void UIScreenBehaviour::EndShow() {
    // After Show, Hide and then a late EndShow, the screen stays non-interactive and m_afterShow
    // is not raised.
    if (hiding) return;  // hidden again before this show ended: the hide's end applies
    SetVisible();
    m_afterShow.Raise();
}

void UIScreenBehaviour::EndHide() {
    if (!hiding) return;  // shown again before this hide ended (a pop during a push): stay shown
    SetInvisible();
    Deactivate();
    // Raised last, so listeners find the screen already invisible and deactivated.
    m_afterHide.Raise();
}

}  // namespace game::screens

ENGINE_REGISTER_COMPONENT(game::screens::UIScreenBehaviour, "UIScreenBehaviour")
