#pragma once
// Starts the gift countdown at the end of a story level, once the player has
// reached the configured level and no countdown runs. Made at start-up so
// that it hears the first level end.
#include <memory>

#include "engine/di/Deps.h"
#include "engine/event/Event.h"
#include "game/contracts/ILevelState.h"
#include "game/contracts/IStoreUserProgress.h"
#include "game/gifts/IDailyGiftManager.h"

namespace game::album {

class DailyGiftsStarter {
public:
    using Dependencies = engine::Deps<IDailyGiftManager, progress::IStoreUserProgress, app::ILevelState>;
    DailyGiftsStarter(std::shared_ptr<IDailyGiftManager> giftManager, std::shared_ptr<progress::IStoreUserProgress> userProgress,
                      std::shared_ptr<app::ILevelState> levelState);
    ~DailyGiftsStarter();
    DailyGiftsStarter(const DailyGiftsStarter&) = delete;
    DailyGiftsStarter& operator=(const DailyGiftsStarter&) = delete;

private:
    void OnLevelEnded();

    std::shared_ptr<IDailyGiftManager> giftManager;
    std::shared_ptr<progress::IStoreUserProgress> userProgress;
    std::shared_ptr<app::ILevelState> levelState;
    engine::EventToken levelEnded;
};

}  // namespace game::album
