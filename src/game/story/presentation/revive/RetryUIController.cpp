/*
 * Asks the loader to reload the level and pops the top screen from the loader's callback.
 */
#include "game/story/presentation/revive/RetryUIController.h"

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"

namespace game::story {

void RetryUIController::Reflect(engine::TypeBuilder<RetryUIController>& t) { t.Method("Retry", &RetryUIController::Retry); }

void RetryUIController::Inject(engine::Container& container) {
    levelManager = container.Resolve<app::ILevelLoader>();
    screens = container.Resolve<IScreenManager>();
}

void RetryUIController::Retry() {
    // The callback holds its own copy of screens, so it does not need this component to outlive
    // the reload.
    levelManager->ReloadLevel([screens = screens] { screens->Pop(nullptr); });
}

}  // namespace game::story

ENGINE_REGISTER_COMPONENT(game::story::RetryUIController, "RetryUIController")
