#pragma once
// A screen that shows and hides at once: Show activates its object, Hide
// deactivates it, and both call back before returning. The fading screens
// (UIScreenBehaviour, MultiCanvasScreenBehaviour) and the game's own screens
// derive from it.
//
// It registers with the screen manager when created and unregisters when
// destroyed. Note the order in Show: PreShow is raised before the object is
// activated (the fading screens activate first).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/IScreen.h"
#include "game/contracts/IScreenManager.h"

namespace engine {
class Button;
}

namespace game::screens {

class ScreenBehaviour : public engine::Component, public IScreen {
public:
    // --- scene data ---
    std::string m_id;
    engine::Event<> m_beforeShow;
    engine::Event<> m_afterShow;
    engine::Event<> m_beforeHide;
    engine::Event<> m_afterHide;
    RequestEvent m_onRequest;
    TransitionType m_pushTransition = TransitionType::Simultaneous;
    TransitionType m_popTransition = TransitionType::Simultaneous;
    engine::Ref<engine::Button> m_backButton;  // pressed by Escape while this screen is on top; may be none

    static void Reflect(engine::TypeBuilder<ScreenBehaviour>& t);

    engine::Event<>& PreShow() override { return m_beforeShow; }
    engine::Event<>& PostShow() override { return m_afterShow; }
    engine::Event<>& PreHide() override { return m_beforeHide; }
    engine::Event<>& PostHide() override { return m_afterHide; }
    // Raised with the request of a show that has one.
    RequestEvent& Requested() { return m_onRequest; }
    const std::string& ID() const override { return m_id; }
    bool IsShown() const override { return IsActiveAndEnabled(); }
    TransitionType PushTransition() const override { return m_pushTransition; }
    TransitionType PopTransition() const override { return m_popTransition; }
    bool IsLoaded() const override { return true; }

    void Show(std::shared_ptr<Request> request, std::function<void()> callback) override;
    void EndShow() override;
    void Hide(std::function<void()> callback) override;
    void EndHide() override;

    void Inject(engine::Container& container) override;
    // Presses the back button, as a tap would (nothing while it is not interactable).
    void PressBack();

protected:
    void Awake() override;
    void OnDestroy() override;

    // Activates the object and enables this component.
    void Activate();
    void Deactivate();
    void RaiseRequested(const std::shared_ptr<Request>& request);

private:
    std::shared_ptr<IScreenManager> screenManager;
};

}  // namespace game::screens
