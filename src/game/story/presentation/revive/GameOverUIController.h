#pragma once
// The game-over screen: shows until the player taps on, then leaves and
// answers the game-over flow's request (after the pop, so the revive screen
// that comes next is not the one popped).
#include <memory>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/IScreenManager.h"
#include "game/contracts/Request.h"

namespace game::story {

class GameOverUIController : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<GameOverUIController>& t);
    void Inject(engine::Container& container) override;
    void OnRequestReceived(std::shared_ptr<Request> rq) { request = std::move(rq); }
    void OnContinueClicked();

private:
    std::shared_ptr<IScreenManager> screens;
    std::shared_ptr<Request> request;
};

}  // namespace game::story
