/*
 * Stores a track's clips in the order they are added and its markers in time order, and works out
 * the end from both on request.
 */
#include "engine/timeline/TrackAsset.h"

#include <algorithm>

namespace engine {

const char* ToString(TrackKind kind) {
    switch (kind) {
        case TrackKind::Marker: return "Marker";
        case TrackKind::Animation: return "Animation";
        case TrackKind::Activation: return "Activation";
        case TrackKind::Signal: return "Signal";
        case TrackKind::Audio: return "Audio";
        case TrackKind::Custom: return "Custom";
    }
    return "?";
}

// An empty track ends at 0.
double TrackAsset::End() const {
    double end = 0.0;
    for (auto& c : clips_) end = std::max(end, c.End());
    for (auto& m : markers_) end = std::max(end, m->Time());
    return end;
}

// The reference points into the vector, so a later AddClip may invalidate it.
TimelineClip& TrackAsset::AddClip(TimelineClip clip) {
    clips_.push_back(std::move(clip));
    return clips_.back();
}

Marker& TrackAsset::AddMarker(std::shared_ptr<Marker> marker, double time) {
    marker->SetTime(time);
    marker->SetParent(this);
    // upper_bound relies on the stored times staying sorted. Adding at 1, 2 and 1 gives 1, 1 (the
    // new one), 2.
    auto at = std::upper_bound(markers_.begin(), markers_.end(), time, [](double t, const std::shared_ptr<Marker>& m) { return t < m->Time(); });
    return **markers_.insert(at, std::move(marker));
}

}  // namespace engine
