#pragma once
// A point in time on a timeline track. Marker types are records registered
// for scene data with a base of Marker, so that timeline files can carry any
// game marker:
//     struct ChoiceMarker : engine::Marker { std::vector<Option> m_options; static void Reflect(...); };
//     ENGINE_REGISTER_STRUCT(ChoiceMarker, "ChoiceMarker")
//     void ChoiceMarker::Reflect(TypeBuilder<ChoiceMarker>& t) { t.Base<engine::Marker>().Field("m_options", ...); }
// The director hands every marker it passes to the INotificationReceiver
// components of the object bound to the marker's track (see PlayableDirector.h).
#include <string>

#include "engine/reflect/ReflectFwd.h"

namespace engine {

class TrackAsset;
class TimelineAsset;

class Marker {
public:
    virtual ~Marker() = default;

    // Seconds from the timeline's start.
    double Time() const { return time_; }
    // The track that holds it, and that track's timeline (null until added to a track).
    const TrackAsset* Parent() const { return parent_; }
    const TimelineAsset* Timeline() const;
    // A fixed name for logs and tools; dispatch goes by type.
    virtual std::string Identifier() const { return "Marker"; }
    // False for markers that only mark a place (bookmarks): the director passes
    // them without delivering them.
    virtual bool IsNotification() const { return true; }

    // Set by the track that takes the marker.
    void SetTime(double time) { time_ = time; }
    void SetParent(const TrackAsset* track) { parent_ = track; }

    static void Reflect(TypeBuilder<Marker>& t);

private:
    double time_ = 0.0;
    const TrackAsset* parent_ = nullptr;
};

}  // namespace engine
