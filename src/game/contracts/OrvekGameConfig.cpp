/*
 * Turns the raw integers of the remote rules into the enums that game code works with.
 */
#include "game/contracts/OrvekGameConfig.h"

namespace game::progress {

app::Story OrvekGameConfig::Storyline() const {
    // The remote numbers differ from the Story values (0 gives ManiacLateSpaceEarly, which is 4),
    // so a cast would not do.
    switch (gameplay_storyline) {
        case 0: return app::Story::ManiacLateSpaceEarly;
        case 1: return app::Story::ManiacEarlySpaceLate;
        case 2: return app::Story::ManiacEarlySpaceEarly;
        default: return app::Story::None;
    }
}

AlbumUnlock OrvekGameConfig::AlbumUnlock() const {
    // Order sets priority: album off beats everything, and daily gifts beat completion when both
    // are set.
    if (gameplay_album == 0) return progress::AlbumUnlock::NotAvailable;
    if (gameplay_daily_gifts != 0) return progress::AlbumUnlock::ByDailyGifts;
    if (gameplay_album_after_completion != 0) return progress::AlbumUnlock::ByGameCompletion;
    return progress::AlbumUnlock::ByLevels;
}

}  // namespace game::progress
