#pragma once
// One animation played on one track of an AnimationState: the current one, a
// queued one, or one fading out under its successor. Times are in seconds:
// TrackTime runs from 0 when the entry starts, scaled by its TimeScale;
// AnimationTime is TrackTime wrapped (loop) or held at the end (no loop).
#include <memory>
#include <string>

#include "engine/event/Event.h"
#include "engine/skeleton/Animation.h"

namespace engine::skeleton {

struct SkeletonEvent {
    std::string name;
    float time = 0;  // within the animation
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class TrackEntry {
public:
    TrackEntry(std::shared_ptr<const Animation> animation, int trackIndex, bool loop)
        : animation_(std::move(animation)), trackIndex_(trackIndex), loop_(loop) {}

    const Animation& GetAnimation() const { return *animation_; }
    const std::string& AnimationName() const { return animation_->Name(); }
    int TrackIndex() const { return trackIndex_; }
    bool IsEmptyAnimation() const { return empty_; }

    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // 0 holds the current pose; the state's own time scale multiplies it.
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    float TrackTime() const { return trackTime_; }
    void SetTrackTime(float time) { trackTime_ = time; }
    float AnimationTime() const;
    // Seconds (of the previous entry's track time) before a queued entry starts.
    float Delay() const { return delay_; }
    // Seconds over which this entry fades in over the one it replaced.
    float MixDuration() const { return mixDuration_; }
    void SetMixDuration(float duration) { mixDuration_ = duration; }
    float MixTime() const { return mixTime_; }
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    // A non-looping entry that reached its end (it keeps showing the last pose).
    bool IsComplete() const { return !loop_ && trackTime_ >= animation_->Duration(); }

    TrackEntry* MixingFrom() const { return mixingFrom_.get(); }
    TrackEntry* Next() const { return next_.get(); }

    // This entry's own notifications (the state raises its own as well).
    Event<TrackEntry&> Start;
    Event<TrackEntry&> Interrupt;  // replaced while still playing
    Event<TrackEntry&> End;        // will never be applied again
    Event<TrackEntry&> Complete;   // reached the end of the animation (each loop)
    Event<TrackEntry&, const SkeletonEvent&> EventFired;

private:
    friend class AnimationState;
    std::shared_ptr<const Animation> animation_;
    int trackIndex_;
    bool loop_;
    bool empty_ = false;
    bool applied_ = false;
    bool ended_ = false;
    float timeScale_ = 1;
    float trackTime_ = 0;
    float eventsFrom_ = -1;  // animation time up to which events were fired this pass
    float delay_ = 0;
    float mixDuration_ = 0;
    float mixTime_ = 0;
    float alpha_ = 1;
    std::shared_ptr<TrackEntry> mixingFrom_;
    std::shared_ptr<TrackEntry> next_;
};

}  // namespace engine::skeleton
