#pragma once
// A component that hears the markers a director passes on the tracks bound to
// its object (the level's entry point, signal receivers...).
namespace engine {

class Marker;
class PlayableDirector;

class INotificationReceiver {
public:
    virtual ~INotificationReceiver() = default;
    // `origin` is the director that passed `marker`; it may be paused, jumped,
    // stopped or given another timeline from here.
    virtual void OnNotify(PlayableDirector& origin, Marker& marker) = 0;
};

}  // namespace engine
