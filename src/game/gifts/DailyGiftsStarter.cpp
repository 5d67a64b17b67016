/*
 * Listens for level ends and asks the gift manager for a countdown when the configuration, the
 * level index and the timer all allow it. The handler captures this, so the destructor has to end
 * the subscription.
 */
#include "game/gifts/DailyGiftsStarter.h"

#include "game/contracts/Orvek.h"

namespace game::album {

DailyGiftsStarter::DailyGiftsStarter(std::shared_ptr<IDailyGiftManager> giftManager,
                                     std::shared_ptr<progress::IStoreUserProgress> userProgress,
                                     std::shared_ptr<app::ILevelState> levelState)
    : giftManager(std::move(giftManager)), userProgress(std::move(userProgress)), levelState(std::move(levelState)) {
    levelEnded = this->levelState->LevelEnded().Subscribe([this] { OnLevelEnded(); });
}

DailyGiftsStarter::~DailyGiftsStarter() { levelState->LevelEnded().Unsubscribe(levelEnded); }

void DailyGiftsStarter::OnLevelEnded() {
    const auto config = ads::Orvek::gameConfig();
    if (!config.DailyGifts()) return;
    // With a setting of 3, indexes 0 to 2 stop here and 3 goes on.
    if (levelState->CurrentLevelIndex() < config.gameplay_unlock_gifts_after) return;
    // Setting the timer again would replace the countdown that is under way.
    if (giftManager->GiftTimer().IsTicking()) return;
    giftManager->StartUnlockingNextGift();
}

}  // namespace game::album
