#pragma once
// Game time and real time of the current World, as a static facade.
#include <cstdint>

namespace engine {

// The clock state a World advances at the start of each frame.
struct TimeState {
    double time = 0.0;                // scaled seconds since the world started
    double unscaledTime = 0.0;        // real seconds since the world started
    double deltaTime = 0.0;           // scaled delta of this frame
    double unscaledDeltaTime = 0.0;   // real delta of this frame
    double timeScale = 1.0;
    uint64_t frameCount = 0;
    int targetFrameRate = -1;         // -1: as fast as the presenter allows
    double maximumDeltaTime = 1.0 / 3.0;  // a long stall is not one giant step
};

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
