/*
 * Startup stores the start value, and each Apply writes that start plus the punch scaled by Shape,
 * so offsets do not build up between updates.
 */
#include "engine/tween/PunchTweener.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

PunchTweener::PunchTweener(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                           float duration, int vibrato, float elasticity)
    : Tweener(duration), getter_(std::move(getter)), setter_(std::move(setter)), punch_(punch),
      vibrato_(std::max(vibrato, 1)), elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
    ease_ = Ease::Linear;
}

// With vibrato 2 and elasticity 0.5, u = 0.25 gives 0.75 * 1 = 0.75, and u = 0.75 gives 0.25 *
// -0.5 = -0.125.
float PunchTweener::Shape(float u, int vibrato, float elasticity) {
    if (!(u > 0.0f) || u >= 1.0f) return 0.0f;
    const double swing = std::sin(std::numbers::pi * std::max(vibrato, 1) * u);
    const double side = swing < 0.0 ? swing * std::clamp(elasticity, 0.0f, 1.0f) : swing;
    return static_cast<float>((1.0 - u) * side);
}

void PunchTweener::Startup() { start_ = getter_(); }

void PunchTweener::Apply(double local, int64_t loop) {
    const float u = EasedAt(local, loop);
    const float s = Shape(u, vibrato_, elasticity_);
    // At 0 the stored start is written without any arithmetic, so the end is exact.
    setter_(s == 0.0f ? start_ : start_ + punch_ * s);
}

void PunchTweener::Rewind() { setter_(start_); }

}  // namespace engine
