#pragma once
// What a timeline animation track drives on its bound object: a component that
// can pose itself as one of its named animations (a skeleton, later anything
// with clips). The director finds the first component of the bound object that
// implements this interface.
//
// One evaluation of a track, every frame the director evaluates:
//   BeginTimelineFrame()                       once, before any apply of this frame
//   ApplyTimelineAnimation(name, t, w, loop)   once per clip active at the playhead, in
//                                              clip start order (two while clips cross-fade)
//   EndTimelineFrame()                         once, after the applies
// When no clip of the track is active, the track still calls Begin/End with no
// applies, so the target can fall back to its own state.
//
// - `time` is the animation's own time in seconds: (playhead - clip start) x clip speed
//   + clip-in. With `loop` true the target wraps it by the animation's duration;
//   otherwise it holds the last pose past the end.
// - `weight` is in [0, 1]: 1 replaces what the target holds; w < 1 blends w of the
//   animation's pose over what the target holds so far this frame (its setup or
//   own pose after BeginTimelineFrame, then the earlier clip's pose).
// - ReleaseTimeline() runs when the director stops or drops the binding; the target
//   goes back to running on its own (its animation state, if it has one).
// - An unknown name is not an error at run time (content checks catch it): the
//   target ignores the apply, and may log a warning once.
#include <string>
#include <vector>

namespace engine {

class ITimelineAnimationTarget {
public:
    virtual ~ITimelineAnimationTarget() = default;

    // The animation names a clip may use, for the content checker and tools.
    virtual std::vector<std::string> TimelineAnimationNames() const = 0;

    virtual void BeginTimelineFrame() {}
    virtual void ApplyTimelineAnimation(const std::string& name, double time, float weight, bool loop) = 0;
    virtual void EndTimelineFrame() {}
    virtual void ReleaseTimeline() {}
};

}  // namespace engine
