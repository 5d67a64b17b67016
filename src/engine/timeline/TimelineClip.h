#pragma once
// One clip of a track: where it sits, how it blends, and what it plays.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/AssetKey.h"

namespace engine {

class CustomClip;

class TimelineClip {
public:
    double start = 0.0;
    double duration = 0.0;
    double clipIn = 0.0;   // seconds of the clip's own content skipped at its start
    double speed = 1.0;
    double easeIn = 0.0;   // seconds over which the weight rises 0 -> 1 from the start
    double easeOut = 0.0;  // seconds over which the weight falls 1 -> 0 before the end
    std::string displayName;

    // Animation tracks driving an ITimelineAnimationTarget
    std::string animation;
    bool loop = false;
    // Animation tracks driving a field: one curve per channel, in clip-local time
    std::vector<AnimationCurve> curves;
    // Audio tracks
    AssetKey audio;
    float volume = 1.0f;
    // Custom tracks
    std::shared_ptr<CustomClip> custom;

    double End() const { return start + duration; }
    // Whether the playhead at `time` is in this clip. A clip is half-open
    // [start, end), except that a clip ending at the timeline's end also holds there.
    bool Contains(double time, double timelineDuration) const {
        return time >= start && (time < End() || (time == End() && End() >= timelineDuration));
    }
    // Ease-in/out weight at `time` (inside the clip): linear ramps, the smaller of the two.
    float WeightAt(double time) const;
    double LocalTime(double time) const { return (time - start) * speed + clipIn; }
    double NormalizedTime(double time) const { return duration > 0 ? (time - start) / duration : 1.0; }
};

}  // namespace engine
