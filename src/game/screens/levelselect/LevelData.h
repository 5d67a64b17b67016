/*
 * Plain values the controller fills in for each button, with the label number and star count
 * worked out on request.
 */
#pragma once
// The model of one level-select button.
#include "game/contracts/ICollection.h"
#include "game/contracts/LevelID.h"

namespace game::screens {

struct LevelData {
    app::LevelID level;
    bool isCustomization = false;
    bool isUnlocked = false;
    collectables::LevelCollectables collectables;
    bool showStars = false;

    app::LevelID Level() const { return level; }
    bool IsUnlocked() const { return isUnlocked; }
    bool IsCustomization() const { return isCustomization; }
    bool ShowStars() const { return showStars; }
    // Indexes start at zero and labels at one, so index 0 shows as 1.
    int32_t LevelNumber() const { return level.Index() + 1; }
    // StarsCollected holds flags, so they are counted, not read as a number.
    int32_t StarsCount() const { return collectables::StarFlagsUtility::Count(collectables.StarsCollected); }
};

}  // namespace game::screens
