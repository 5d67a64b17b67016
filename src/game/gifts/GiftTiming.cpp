/*
 * Converts the minutes of a gift's table entry into a TimeSpan.
 */
#include "game/gifts/GiftTiming.h"

namespace game::album {

engine::TimeSpan GiftTiming::GetUnlockTime(int index) const {
    return engine::TimeSpan::FromMinutes(double(config->GetGiftConfig(index).TimerMinutes()));
}

}  // namespace game::album
