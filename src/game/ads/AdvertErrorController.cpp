/*
 * Holds the request the screen was shown with until Close pops the screen and resolves it.
 */
#include "game/ads/AdvertErrorController.h"

#include <utility>

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"

namespace game::ads {

void AdvertErrorController::Reflect(engine::TypeBuilder<AdvertErrorController>& t) {
    t.Method("OnRequest", &AdvertErrorController::OnRequest).Method("Close", &AdvertErrorController::Close);
}

void AdvertErrorController::Inject(engine::Container& container) {
    screenManager = container.Resolve<IScreenManager>();
}

void AdvertErrorController::OnRequest(std::shared_ptr<Request> shown) { request = std::move(shown); }

void AdvertErrorController::Close() {
    screenManager->Pop(nullptr);
    // The field is emptied before Resolve runs, so a second Close finds null and cannot resolve
    // the same request twice.
    if (auto done = std::exchange(request, nullptr)) done->Resolve();
}

}  // namespace game::ads

ENGINE_REGISTER_COMPONENT(game::ads::AdvertErrorController, "AdvertErrorController")
