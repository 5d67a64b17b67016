#pragma once
// The star store over the preferences: one key per level with its star
// flags, and the running total of level stars ever collected.
#include <string>

#include "engine/event/Event.h"
#include "game/contracts/ICollection.h"

namespace game::collectables {

class CollectionMemory : public ICollection {
public:
    static constexpr const char* LEVEL_STARS_STATE_KEY = "LevelStars{0}_{1}";
    static constexpr const char* TOTAL_LEVEL_STARS_KEY = "TotalLevlStars";

    engine::Event<const CollectableID&>& Obtained() override { return obtained; }
    bool CollectablesAvailable() const override;
    CollectablesSummary GetCollectablesSummary() const override;
    LevelCollectables GetCollectablesOnLevel(const app::LevelID& id) const override;
    bool IsCollected(const CollectableID& id) const override;
    void DiscardLevel(const app::LevelID& id) override;

    // Stores a level star the first time (flags and total), then raises Obtained
    // for every id, extra stars and stars collected before included.
    void Obtain(const CollectableID& id);

    // "LevelStarsGirlStory_3" for level 3 of GirlStory.
    static std::string LevelKey(const app::LevelID& id);

private:
    engine::Event<const CollectableID&> obtained;
};

}  // namespace game::collectables
