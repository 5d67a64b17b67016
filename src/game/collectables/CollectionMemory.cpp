/*
 * Keeps collected level stars in the preferences as one integer of flags per level, beside a
 * single total. Every getter reads the preferences afresh, so no copy here can fall out of step
 * with them. Obtain writes flags and total first and raises the event last, so its listeners
 * already read the new state.
 */
#include "game/collectables/CollectionMemory.h"

#include "engine/prefs/Prefs.h"
#include "game/contracts/Orvek.h"

namespace game::collectables {

using engine::Prefs;

std::string CollectionMemory::LevelKey(const app::LevelID& id) {
    return "LevelStars" + app::ToString(id.Story()) + "_" + std::to_string(id.Index());
}

bool CollectionMemory::CollectablesAvailable() const { return ads::Orvek::gameConfig().gameplay_stars_unlocked != 0; }

CollectablesSummary CollectionMemory::GetCollectablesSummary() const {
    return CollectablesSummary{Prefs::GetInt(TOTAL_LEVEL_STARS_KEY, 0)};
}

LevelCollectables CollectionMemory::GetCollectablesOnLevel(const app::LevelID& id) const {
    return LevelCollectables{static_cast<StarFlags>(Prefs::GetInt(LevelKey(id), 0))};
}

bool CollectionMemory::IsCollected(const CollectableID& id) const {
    // Obtain writes no flags for an id that is not on a level, so there is nothing to look up.
    if (!id.IsOnLevel()) return false;
    return (GetCollectablesOnLevel(id.Level()).StarsCollected & StarFlagsUtility::Bit(id.OnLevelIndex())) != StarFlags::None;
}

// The total is left alone, so a star obtained again after this adds to it once more.
void CollectionMemory::DiscardLevel(const app::LevelID& id) { Prefs::DeleteKey(LevelKey(id)); }

void CollectionMemory::Obtain(const CollectableID& id) {
    if (id.IsOnLevel()) {
        StarFlags stars = GetCollectablesOnLevel(id.Level()).StarsCollected;
        StarFlags bit = StarFlagsUtility::Bit(id.OnLevelIndex());
        if ((stars & bit) == StarFlags::None) {
            Prefs::SetInt(LevelKey(id.Level()), static_cast<int32_t>(stars | bit));
            Prefs::SetInt(TOTAL_LEVEL_STARS_KEY, Prefs::GetInt(TOTAL_LEVEL_STARS_KEY, 0) + 1);
        }
    }
    obtained.Raise(id);
}

}  // namespace game::collectables
