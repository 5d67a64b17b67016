#pragma once
// The daily gifts as the start screen sees them: the countdown to the next
// gift, opening the gift that is ready, and starting the next countdown.
#include "game/contracts/PageID.h"
#include "game/contracts/TimerHandle.h"

namespace game::album {

class IDailyGiftManager {
public:
    virtual ~IDailyGiftManager() = default;
    virtual const progress::ReadonlyTimerHandle& GiftTimer() const = 0;
    // Adds a drawn page to the opened gifts and stops the countdown (without
    // raising its completion); returns the page.
    virtual PageID OpenGift() = 0;
    // Starts the countdown to the next gift, unless every page has been given.
    virtual void StartUnlockingNextGift() = 0;
};

}  // namespace game::album
