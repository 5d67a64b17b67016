/*
 * Computes a clip's blend weight; an ease of 0 skips its ramp, which also avoids dividing by zero.
 */
#include "engine/timeline/TimelineClip.h"

#include <algorithm>

namespace engine {

float TimelineClip::WeightAt(double time) const {
    double w = 1.0;
    if (easeIn > 0.0) w = std::min(w, (time - start) / easeIn);
    if (easeOut > 0.0) w = std::min(w, (End() - time) / easeOut);
    return static_cast<float>(std::clamp(w, 0.0, 1.0));
}

}  // namespace engine
