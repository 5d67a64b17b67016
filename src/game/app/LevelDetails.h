#pragma once
// What a timeline level's timelines say about it: the number of choice points,
// counted from the ChoiceMarkers on each timeline's marker track (a timeline
// without one has none). Markers on other tracks do not count.
//
// The choice marker type lives with the story levels above this folder, so it
// is recognised by its registered name ("ChoiceMarker").
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class TimelineAsset;
}

namespace game::app {

struct LevelDetails {
    int32_t ChoiceNumber = 0;

    LevelDetails() = default;
    explicit LevelDetails(const std::vector<std::shared_ptr<engine::TimelineAsset>>& timelines);
};

}  // namespace game::app
