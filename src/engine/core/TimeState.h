#pragma once
// The clock of one World; the Time facade (engine/time/Time.h) reads it.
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

}  // namespace engine
