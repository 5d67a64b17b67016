/*
 * Counts choice markers by comparing each marker's exact type with the registered one, so a marker
 * of a derived type does not count.
 */
#include "game/app/LevelDetails.h"

#include <typeindex>

#include "engine/reflect/TypeRegistry.h"
#include "engine/timeline/TimelineAsset.h"

namespace game::app {

LevelDetails::LevelDetails(const std::vector<std::shared_ptr<engine::TimelineAsset>>& timelines) {
    const engine::TypeInfo* choice = engine::TypeRegistry::Global().FindByName("ChoiceMarker");
    // Without the registered type nothing can match, and ChoiceNumber stays 0.
    if (!choice) return;
    for (auto& timeline : timelines) {
        const engine::TrackAsset* track = timeline ? timeline->MarkerTrack() : nullptr;
        if (!track) continue;
        for (auto& marker : track->Markers())
            if (std::type_index(typeid(*marker)) == choice->type) ++ChoiceNumber;
    }
}

}  // namespace game::app
