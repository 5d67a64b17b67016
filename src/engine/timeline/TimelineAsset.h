#pragma once
// A timeline: tracks of clips and markers, read from a JSON file
// (content/timelines/...). Shared between directors; nothing here changes while
// one plays.
//
// Format:
//   { "duration": 12.0,                   optional; default: the end of the last clip or marker
//     "tracks": [
//       { "name": "Story", "kind": "Marker",
//         "markers": [ { "type": "ChoiceMarker", "time": 2.5, "fields": { "m_options": [] } } ] },
//       { "name": "Hero", "kind": "Animation",
//         "clips": [ { "start": 0, "duration": 2, "animation": "idle", "loop": true,
//                      "easeIn": 0.25, "easeOut": 0.25, "clipIn": 0, "speed": 1, "name": "Idle" } ] },
//       { "name": "Fade", "kind": "Animation", "component": "SpriteRenderer", "field": "m_color",
//         "clips": [ { "start": 0, "duration": 1, "curves": [ {"m_keys": [...]}, ... ] } ] },
//       { "name": "Door", "kind": "Activation", "postPlayback": "Revert",
//         "clips": [ { "start": 1, "duration": 2 } ] },
//       { "name": "Signals", "kind": "Signal",
//         "markers": [ { "type": "SignalEmitter", "time": 1, "fields": { "m_signal": "Boom" } } ] },
//       { "name": "Music", "kind": "Audio",
//         "clips": [ { "start": 0, "duration": 5, "audio": "sounds/theme.ogg", "volume": 0.8, "loop": true } ] },
//       { "name": "Camera", "kind": "Custom",
//         "clips": [ { "start": 0, "duration": 2, "type": "FrameClip", "fields": { ... } } ] } ] }
//
// - kind: Marker, Animation, Activation, Signal, Audio or Custom. Any track may
//   carry "markers"; track names are unique in a file (bindings use them);
//   "muted": true keeps a track out of playback. "postPlayback" (LeaveAsIs,
//   Revert, Active, Inactive; default LeaveAsIs) says what a track leaves when
//   the director stops: Revert restores a driven field or activation, Active and
//   Inactive set the bound object's activation (activation tracks only).
// - Clips: "start" >= 0 and "duration" > 0 seconds; "clipIn" >= 0; "speed" > 0;
//   "easeIn" + "easeOut" <= "duration" (weights ramp linearly).
//   Animation clips name an "animation" of the bound ITimelineAnimationTarget,
//   or, on a track with "component" and "field", give "curves": one
//   AnimationCurve per channel of the field (float/double 1, Vector2 2, Vector3 3,
//   Color 4), evaluated at the clip's local time. Custom clips give a "type"
//   registered with a base of CustomClip and its "fields".
// - Markers: "type" is a record registered with a base of Marker, "time" >= 0,
//   "fields" its registered fields. Marker and clip fields cannot refer to scene
//   objects (use ExposedReference).
// - Keys starting with "_" are comments; any other unknown key is an error.
//   Limits: 4 MiB per file, JSON nesting 64, 256 tracks, 4096 clips and 4096
//   markers per track, times below 1e6 seconds.
//
// Bad data throws ContentException naming the file and the element:
//   "timelines/a.json, field tracks[2].clips[0].easeIn: must be at least 0, got -1".
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/timeline/TrackAsset.h"

namespace engine {

class TimelineAsset {
public:
    TimelineAsset() = default;
    TimelineAsset(const TimelineAsset&) = delete;
    TimelineAsset& operator=(const TimelineAsset&) = delete;

    static std::shared_ptr<TimelineAsset> Load(const std::filesystem::path& file);
    // A content key ("timelines/intro.json").
    static std::shared_ptr<TimelineAsset> LoadKey(std::string_view key);
    static std::shared_ptr<TimelineAsset> LoadFromText(std::string_view json, const std::string& fileLabel);

    const std::string& Name() const { return name_; }  // the file label it came from
    double Duration() const;
    const std::vector<std::unique_ptr<TrackAsset>>& Tracks() const { return tracks_; }
    // The tracks a director binds: all of them, in file order.
    std::vector<const TrackAsset*> GetOutputTracks() const;
    const TrackAsset* FindTrack(std::string_view name) const;
    // The first track of kind Marker, or null.
    const TrackAsset* MarkerTrack() const;

    // Building (the loader and tests)
    void SetName(std::string name) { name_ = std::move(name); }
    void SetDuration(double duration) { duration_ = duration; }
    TrackAsset& AddTrack(std::string name, TrackKind kind);

private:
    std::string name_;
    double duration_ = -1.0;  // < 0: from the tracks
    std::vector<std::unique_ptr<TrackAsset>> tracks_;
};

}  // namespace engine
