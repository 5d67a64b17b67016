#pragma once
// The remote game rules. The SDK hands out a record with these defaults until
// a remote configuration has arrived; readers ask for it at the moment of use.
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"
#include "game/contracts/AlbumUnlock.h"
#include "game/contracts/Story.h"

namespace game::progress {

struct OrvekGameConfig {
    int32_t gameplay_storyline = 0;
    int32_t gameplay_stars_unlocked = 0;
    float gameplay_speed = 1.0f;
    int32_t gameplay_rewardless = 0;
    int32_t gameplay_trial_levels = 0;
    int32_t gameplay_album = 1;
    int32_t gameplay_daily_gifts = 0;
    int32_t gameplay_album_after_completion = 0;
    int32_t gameplay_unlock_gifts_after = 1;
    int32_t vellPromoEnabled = 0;
    int32_t vellPromoIdleTimeSecond = 0;
    std::string vellAuthConfig = "{\"enabled\":1,\"interactive_enabled\":1,\"timeout\":10}";

    // 0, 1, 2 name the maniac stories; anything else is no story.
    app::Story Storyline() const;
    bool Rewardless() const { return gameplay_rewardless != 0; }
    progress::AlbumUnlock AlbumUnlock() const;
    bool DailyGifts() const { return gameplay_album != 0 && gameplay_daily_gifts != 0; }
};

ENGINE_JSON_RECORD(OrvekGameConfig, gameplay_storyline, gameplay_stars_unlocked, gameplay_speed, gameplay_rewardless,
                   gameplay_trial_levels, gameplay_album, gameplay_daily_gifts, gameplay_album_after_completion,
                   gameplay_unlock_gifts_after, vellPromoEnabled, vellPromoIdleTimeSecond, vellAuthConfig)

}  // namespace game::progress
