#pragma once
// Game time and real time of the current World, as a static facade.
#include <cstdint>

#include "engine/core/TimeState.h"

namespace engine {

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeSinceStart();  // scaled
    static float UnscaledTime();
    static double TimeAsDouble();
    static double UnscaledTimeAsDouble();
    static float TimeScale();
    // 0 freezes scaled time and everything that runs on it. Negative values are an error.
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
