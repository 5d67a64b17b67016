/*
 * Holds the request it is given until the continue tap, then pops the screen and resolves that
 * request from the pop's callback.
 */
#include "game/story/presentation/revive/GameOverUIController.h"

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"

namespace game::story {

void GameOverUIController::Reflect(engine::TypeBuilder<GameOverUIController>& t) {
    t.Method("OnRequestReceived", &GameOverUIController::OnRequestReceived)
        .Method("OnContinueClicked", &GameOverUIController::OnContinueClicked);
}

void GameOverUIController::Inject(engine::Container& container) { screens = container.Resolve<IScreenManager>(); }

void GameOverUIController::OnContinueClicked() {
    // Moving the member out leaves it null, so each received request is answered once; the
    // callback's copy keeps it alive.
    auto answered = std::move(request);
    if (!answered) return;  // a second tap while leaving
    screens->Pop([answered] { answered->Resolve(); });
}

}  // namespace game::story

ENGINE_REGISTER_COMPONENT(game::story::GameOverUIController, "GameOverUIController")
