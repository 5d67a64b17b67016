#pragma once
// The end of a bad branch. Rewardless configuration: a free revive back to the
// last checkpoint behind the curtain (or the level is lost without one).
// Otherwise the game-over screen, then the revive screen; a granted revive
// rewinds to the last checkpoint, anything else loses the level.
#include <functional>
#include <memory>

#include "game/contracts/IAdsSupplier.h"
#include "game/contracts/IChoiceMaker.h"
#include "game/contracts/IDimScreen.h"
#include "game/contracts/ILevelListener.h"
#include "game/contracts/IStoreUserProgress.h"
#include "game/contracts/ReviveRequest.h"
#include "game/contracts/ScreenReference.h"
#include "game/story/levels/GameOverMarker.h"
#include "game/story/levels/IScenario.h"
#include "game/story/levels/State.h"

namespace game::story {

class GameOverScenario : public IScenario<GameOverMarker> {
public:
    struct Collaborators {
        std::shared_ptr<State> state;
        std::shared_ptr<ScreenReference> gameOverScreen;
        std::shared_ptr<ScreenReference> reviveScreen;
        std::shared_ptr<IDimScreen> dimmer;
        std::shared_ptr<app::ILevelListener> listener;
        std::shared_ptr<IAdsSupplier> adsSupplier;
        std::shared_ptr<IChoiceMaker> choiceMaker;
        std::shared_ptr<progress::IStoreUserProgress> userProgress;
        std::function<void(app::Result)> callback;
        // The remote configuration's gameplay_rewardless, read at each game over.
        std::function<bool()> rewardless;
    };

    explicit GameOverScenario(Collaborators collaborators) : c(std::move(collaborators)) {}
    void OnNotify(const GameOverMarker& marker, EntryPoint& input) override;

private:
    void GameOverFreeRevive(EntryPoint& input);
    void GameOverRewardRevive(const GameOverMarker& marker, EntryPoint& input);
    void RewindToCheckpoint(EntryPoint& input);
    void OnLoose();

    Collaborators c;
    std::shared_ptr<Request> pendingGameOver;
    std::shared_ptr<ReviveRequest> pendingRevive;
};

}  // namespace game::story
