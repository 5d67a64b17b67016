#pragma once
// The device's UTC clock as a service, so that tests can move it. The
// setting belongs to the current World (a new world runs on the system clock).
#include "engine/time/DateTime.h"

namespace engine {

class WallClock {
public:
    // UTC now: the system clock plus any offset, or the frozen time.
    static DateTime UtcNow();
    // Tests: stop the clock at `at`; Advance moves it.
    static void Freeze(DateTime at);
    static void Advance(TimeSpan by);
    // Back to the system clock with no offset.
    static void Reset();
};

}  // namespace engine
