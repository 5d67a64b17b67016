#pragma once
// The daily gifts: the countdown is the real-time timer DAILY_REWARD_PAGE, the
// gifts already opened are the progress store's list. Nothing else is kept.
#include <memory>

#include "engine/di/Deps.h"
#include "game/album/Book.h"
#include "game/contracts/ITimerTracker.h"
#include "game/contracts/IStoreUserProgress.h"
#include "game/gifts/DailyGiftsConfig.h"
#include "game/gifts/GiftGenerator.h"
#include "game/gifts/GiftTiming.h"
#include "game/gifts/IDailyGiftManager.h"

namespace game::album {

class DailyGiftsManager : public IDailyGiftManager {
public:
    static constexpr int TIMER_ID = progress::TimerIdentifiers::DAILY_REWARD_PAGE;

    using Dependencies = engine::Deps<progress::ITimerTracker, progress::IStoreUserProgress, Book, DailyGiftsConfig>;
    DailyGiftsManager(std::shared_ptr<progress::ITimerTracker> timers, std::shared_ptr<progress::IStoreUserProgress> userProgress,
                      std::shared_ptr<Book> book, std::shared_ptr<DailyGiftsConfig> config);

    const progress::ReadonlyTimerHandle& GiftTimer() const override { return giftTimer; }
    PageID OpenGift() override;
    void StartUnlockingNextGift() override;

private:
    progress::TimerHandle giftTimer;
    std::shared_ptr<progress::IStoreUserProgress> userProgress;
    GiftTiming giftTiming;
    GiftGenerator giftGenerator;
};

}  // namespace game::album
