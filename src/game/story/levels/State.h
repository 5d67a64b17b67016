#pragma once
// What the scenarios of one play of a timeline level share: the choice
// counter, the attempt counter (every revive starts a new attempt), the picked
// option and the last checkpoint passed.
#include <cstdint>
#include <memory>
#include <optional>

#include "game/story/levels/Option.h"

namespace engine {
class TimelineAsset;
}

namespace game::story {

struct State {
    int32_t CurrentChoice = 0;  // 0 before the first choice, 1 at the first
    int32_t AttemptIndex = 0;
    int32_t SelectedOptionIndex = 0;
    std::optional<Option> SelectedOption;
    std::shared_ptr<engine::TimelineAsset> CheckpointTimeline;
    float CheckpointTime = 0.0f;

    void TrackChoice(int32_t index) { CurrentChoice = index; }
    void TrackSelect(int32_t index, const Option& outcome) {
        SelectedOption = outcome;
        SelectedOptionIndex = index;
    }
    void TrackCheckpoint(std::shared_ptr<engine::TimelineAsset> timeline, float time) {
        CheckpointTimeline = std::move(timeline);
        CheckpointTime = time;
    }
};

}  // namespace game::story
