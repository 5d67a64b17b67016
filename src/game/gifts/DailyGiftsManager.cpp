/*
 * Opens gifts and starts their countdowns. The number of gifts already opened is the zero-based
 * index of the next one, for its page range and its countdown alike, so storing a page in OpenGift
 * is what moves the schedule on.
 */
#include "game/gifts/DailyGiftsManager.h"

#include "engine/base/Log.h"

namespace game::album {

// The userProgress member is copied from the parameter before giftGenerator moves the parameter
// away; the declaration order of the members has to keep it so.
DailyGiftsManager::DailyGiftsManager(std::shared_ptr<progress::ITimerTracker> timers,
                                     std::shared_ptr<progress::IStoreUserProgress> userProgress, std::shared_ptr<Book> book,
                                     std::shared_ptr<DailyGiftsConfig> config)
    : giftTimer(std::move(timers), TIMER_ID),
      userProgress(userProgress),
      giftTiming(config),
      giftGenerator(std::move(book), std::move(userProgress), config) {}

PageID DailyGiftsManager::OpenGift() {
    // Counted before the new page is stored: the first gift uses entry 0 and is logged as gift 1.
    const int opened = int(userProgress->OpenedGifts().size());
    const PageID page = giftGenerator.Generate(opened);
    userProgress->OpenGift(page);
    giftTimer.CancelTimer(false);
    engine::Log::Info("DailyGiftsManager", "Gift {} opened: page {}", opened + 1, page.Index);
    return page;
}

void DailyGiftsManager::StartUnlockingNextGift() {
    if (!giftGenerator.CanGenerate()) return;
    giftTimer.SetTimer(giftTiming.GetUnlockTime(int(userProgress->OpenedGifts().size())));
}

}  // namespace game::album
