/*
 * Implements the screen that shows and hides without animation, and the registration shared by the
 * screens derived from it. Inject supplies the manager, Awake registers the screen under m_id and
 * OnDestroy removes it. Show and Hide do their work at once, while EndShow and EndHide only raise
 * the closing events, which the manager listens to for its own shown and hidden reports.
 */
#include "game/screens/ScreenBehaviour.h"

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"

namespace game::screens {

void ScreenBehaviour::Reflect(engine::TypeBuilder<ScreenBehaviour>& t) {
    t.Field("m_id", &ScreenBehaviour::m_id)
        .Field("m_beforeShow", &ScreenBehaviour::m_beforeShow)
        .Field("m_afterShow", &ScreenBehaviour::m_afterShow)
        .Field("m_beforeHide", &ScreenBehaviour::m_beforeHide)
        .Field("m_afterHide", &ScreenBehaviour::m_afterHide)
        .Field("m_onRequest", &ScreenBehaviour::m_onRequest)
        .Field("m_pushTransition", &ScreenBehaviour::m_pushTransition)
        .Field("m_popTransition", &ScreenBehaviour::m_popTransition)
        .Field("m_backButton", &ScreenBehaviour::m_backButton);
}

void ScreenBehaviour::Inject(engine::Container& container) { screenManager = container.Resolve<IScreenManager>(); }

void ScreenBehaviour::Awake() {
    // Inject has already logged why; say which screen it costs.
    if (!screenManager)
        throw engine::InvalidOperationException("[ScreenBehaviour] screen \"" + m_id +
                                                "\" has no screen manager to register with (the installer binds it)");
    // The id is the registry key and is looked up again on unregistering, so m_id must be set by
    // now and stay the same; a duplicate id throws.
    screenManager->RegisterScreen(*this);
}

void ScreenBehaviour::OnDestroy() {
    // Null when Inject failed and Awake threw, in which case nothing was registered.
    if (screenManager) screenManager->UnregisterScreen(*this);
}

void ScreenBehaviour::Activate() {
    GetGameObject()->SetActive(true);
    SetEnabled(true);
}

void ScreenBehaviour::Deactivate() {
    GetGameObject()->SetActive(false);
    SetEnabled(false);
}

void ScreenBehaviour::RaiseRequested(const std::shared_ptr<Request>& request) {
    // A show without a request raises nothing, so handlers never receive null.
    if (request) m_onRequest.Raise(request);
}

void ScreenBehaviour::Show(std::shared_ptr<Request> request, std::function<void()> callback) {
    m_beforeShow.Raise();
    Activate();
    RaiseRequested(request);
    if (callback) callback();
}

void ScreenBehaviour::EndShow() { m_afterShow.Raise(); }

void ScreenBehaviour::Hide(std::function<void()> callback) {
    // Handlers run while the object is still active; the callback comes after it has been switched
    // off.
    m_beforeHide.Raise();
    Deactivate();
    if (callback) callback();
}

void ScreenBehaviour::EndHide() { m_afterHide.Raise(); }

void ScreenBehaviour::PressBack() {
    // Called by the screen manager for the back key; a screen without a back button ignores it.
    if (engine::Button* back = m_backButton.Get()) back->Press();
}

}  // namespace game::screens

ENGINE_REGISTER_COMPONENT(game::screens::ScreenBehaviour, "ScreenBehaviour")
