#pragma once
// The star store: which stars of which level were collected, the running
// total, and the event raised for every star obtained.
#include <cstdint>

#include "engine/event/Event.h"
#include "game/contracts/CollectableID.h"
#include "game/contracts/LevelID.h"
#include "game/contracts/StarFlags.h"

namespace game::collectables {

struct LevelCollectables {
    StarFlags StarsCollected = StarFlags::None;
};

struct CollectablesSummary {
    // Level stars ever collected; a discarded level does not lower it.
    int32_t StarsCollected = 0;
};

class ICollection {
public:
    virtual ~ICollection() = default;
    // Raised for every star obtained, also extra stars and stars collected before.
    virtual engine::Event<const CollectableID&>& Obtained() = 0;
    // The remote configuration turns stars on (read on each call).
    virtual bool CollectablesAvailable() const = 0;
    virtual CollectablesSummary GetCollectablesSummary() const = 0;
    virtual LevelCollectables GetCollectablesOnLevel(const app::LevelID& id) const = 0;
    // False for an extra star.
    virtual bool IsCollected(const CollectableID& id) const = 0;
    // Forgets the level's stars; the total stays.
    virtual void DiscardLevel(const app::LevelID& id) = 0;
};

}  // namespace game::collectables
