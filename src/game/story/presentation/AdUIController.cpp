/*
 * Closes its screen on a timer. Awake subscribes to the requests of the ScreenBehaviour on the
 * same object, and each request starts its own routine, which waits, resolves the request and pops
 * the screen.
 */
#include "game/story/presentation/AdUIController.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "game/screens/ScreenBehaviour.h"

namespace game::story {

void AdUIController::Reflect(engine::TypeBuilder<AdUIController>& t) { t.Field("m_duration", &AdUIController::m_duration); }

void AdUIController::Inject(engine::Container& container) { screenManager = container.TryResolve<IScreenManager>(); }

void AdUIController::Awake() {
    // The screen this controller drives is the one on its own object.
    if (auto* screen = GetGameObject()->GetComponent<screens::ScreenBehaviour>())
        screen->Requested().Subscribe([this](std::shared_ptr<Request> request) { OnRequest(std::move(request)); });
}

void AdUIController::OnRequest(std::shared_ptr<Request> request) { StartRoutine(CloseAfterDuration(std::move(request))); }

engine::Routine AdUIController::CloseAfterDuration(std::shared_ptr<Request> request) {
    co_await engine::WaitForSeconds(m_duration);
    // Resolved before the pop, so whoever waits on the request finds it settled by the time the
    // screen goes.
    if (request) request->Resolve();
    if (screenManager) screenManager->Pop(nullptr);
}

}  // namespace game::story

ENGINE_REGISTER_COMPONENT(game::story::AdUIController, "AdUIController")
