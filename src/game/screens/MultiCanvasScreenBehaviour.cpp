/*
 * Fades a set of canvas groups in and out as one screen. Show and Hide each record the direction,
 * put the groups in the fading state, raise their events and start the fade; EndShow and EndHide
 * then settle the final state. The shared hiding flag lets an end step recognise that the opposite
 * transition has started since, and do nothing.
 */
#include "game/screens/MultiCanvasScreenBehaviour.h"

#include "engine/base/Exceptions.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace game::screens {

void MultiCanvasScreenBehaviour::Reflect(engine::TypeBuilder<MultiCanvasScreenBehaviour>& t) {
    t.Base<ScreenBehaviour>()
        .Field("m_showDuration", &MultiCanvasScreenBehaviour::m_showDuration)
        .Field("m_hideDuration", &MultiCanvasScreenBehaviour::m_hideDuration)
        .Field("m_canvasGroups", &MultiCanvasScreenBehaviour::m_canvasGroups);
}

void MultiCanvasScreenBehaviour::Awake() {
    // Only the first group is required, since GetAlpha reads it; empty references after it are
    // skipped. Throwing here also keeps a broken screen from being registered.
    if (m_canvasGroups.empty() || !m_canvasGroups.front())
        throw engine::ContentException("[MultiCanvasScreenBehaviour] screen \"" + m_id + "\" needs at least one canvas group");
    // Starts invisible and without input, before the base class makes the screen known to the
    // manager.
    SetVisibility(false);
    ScreenBehaviour::Awake();
}

void MultiCanvasScreenBehaviour::SetVisibility(bool visible) {
    for (auto& group : m_canvasGroups)
        if (engine::CanvasGroup* g = group.Get()) {
            g->SetAlpha(visible ? 1.0f : 0.0f);
            g->SetInteractable(visible);
            g->SetBlocksRaycasts(visible);
        }
}

void MultiCanvasScreenBehaviour::SetFading() {
    for (auto& group : m_canvasGroups)
        if (engine::CanvasGroup* g = group.Get()) {
            g->SetInteractable(false);
            // Still catches taps during the fade, so they don't reach what lies behind the screen.
            g->SetBlocksRaycasts(true);
        }
}

float MultiCanvasScreenBehaviour::GetAlpha() const {
    engine::CanvasGroup* first = m_canvasGroups.empty() ? nullptr : m_canvasGroups.front().Get();
    return first ? first->Alpha() : 0.0f;
}

void MultiCanvasScreenBehaviour::SetAlpha(float value) {
    for (auto& group : m_canvasGroups)
        if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(value);
}

// Reads alpha from the first group but writes it to all, so groups that were set apart are brought
// together by the fade.
engine::TweenHandle MultiCanvasScreenBehaviour::DoFade(float endValue, float duration) {
    return engine::Tween::To<float>([this] { return GetAlpha(); }, [this](float a) { SetAlpha(a); }, endValue, duration)
        .SetTarget(this);
}

void MultiCanvasScreenBehaviour::Show(std::shared_ptr<Request> request, std::function<void()> callback) {
    hiding = false;
    // The object is active before PreShow and the request are raised, unlike in the base class.
    Activate();
    SetFading();
    m_beforeShow.Raise();
    RaiseRequested(request);
    DoFade(1.0f, m_showDuration).OnComplete(std::move(callback));
}

void MultiCanvasScreenBehaviour::Hide(std::function<void()> callback) {
    hiding = true;
    SetFading();
    m_beforeHide.Raise();
    // Deactivation waits for EndHide, so the object stays active throughout the fade.
    DoFade(0.0f, m_hideDuration).OnComplete(std::move(callback));
}

void MultiCanvasScreenBehaviour::EndShow() {
    if (hiding) return;  // hidden again before this show ended: the hide's end applies
    SetVisibility(true);
    m_afterShow.Raise();
}

void MultiCanvasScreenBehaviour::EndHide() {
    // For example Hide, Show, then the first hide's EndHide: hiding is false again, so the screen
    // stays active and PostHide is not raised.
    if (!hiding) return;  // shown again before this hide ended (a pop during a push): stay shown
    SetVisibility(false);
    Deactivate();
    m_afterHide.Raise();
}

}  // namespace game::screens

ENGINE_REGISTER_COMPONENT(game::screens::MultiCanvasScreenBehaviour, "MultiCanvasScreenBehaviour")
