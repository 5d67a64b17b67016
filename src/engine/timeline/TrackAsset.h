#pragma once
// One track of a timeline: its kind, its clips and its markers. The director
// binds each track (by name) to a scene object.
#include <memory>
#include <string>
#include <vector>

#include "engine/timeline/Marker.h"
#include "engine/timeline/TimelineClip.h"

namespace engine {

class TimelineAsset;

enum class TrackKind { Marker, Animation, Activation, Signal, Audio, Custom };
const char* ToString(TrackKind kind);

// What a track leaves behind when the director stops.
enum class PostPlayback { LeaveAsIs, Revert, Active, Inactive };

class TrackAsset {
public:
    TrackAsset(std::string name, TrackKind kind) : name_(std::move(name)), kind_(kind) {}

    const std::string& Name() const { return name_; }
    TrackKind Kind() const { return kind_; }
    const TimelineAsset* Timeline() const { return timeline_; }
    bool Muted() const { return muted_; }
    PostPlayback GetPostPlayback() const { return postPlayback_; }
    // Field animation: the component type name and field it drives (empty for target animation).
    const std::string& ComponentType() const { return component_; }
    const std::string& FieldName() const { return field_; }
    bool DrivesField() const { return !field_.empty(); }

    const std::vector<TimelineClip>& Clips() const { return clips_; }
    std::vector<TimelineClip>& Clips() { return clips_; }
    // In time order (ties keep file order).
    const std::vector<std::shared_ptr<Marker>>& Markers() const { return markers_; }
    int MarkerCount() const { return static_cast<int>(markers_.size()); }
    // The end of the last clip or marker.
    double End() const;

    // Building (the loader and tests)
    void SetTimeline(const TimelineAsset* timeline) { timeline_ = timeline; }
    void SetMuted(bool muted) { muted_ = muted; }
    void SetPostPlayback(PostPlayback p) { postPlayback_ = p; }
    void SetField(std::string component, std::string field) { component_ = std::move(component); field_ = std::move(field); }
    TimelineClip& AddClip(TimelineClip clip);
    Marker& AddMarker(std::shared_ptr<Marker> marker, double time);

private:
    std::string name_;
    TrackKind kind_;
    const TimelineAsset* timeline_ = nullptr;
    bool muted_ = false;
    PostPlayback postPlayback_ = PostPlayback::LeaveAsIs;
    std::string component_, field_;
    std::vector<TimelineClip> clips_;
    std::vector<std::shared_ptr<Marker>> markers_;
};

}  // namespace engine
