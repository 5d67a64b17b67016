#pragma once
// The application-loaded report, sent at most once per process.
namespace game::app {

class TrackApplicationLoaded {
public:
    static bool alreadyTracked;
    static void Track();
};

}  // namespace game::app
