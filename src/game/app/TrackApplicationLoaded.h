#pragma once
// The application-loaded report, sent at most once per run (per World).
namespace game::app {

class TrackApplicationLoaded {
public:
    static void Track();
};

}  // namespace game::app
