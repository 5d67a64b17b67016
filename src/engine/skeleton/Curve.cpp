#include "engine/skeleton/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {

namespace {
float BezierAt(float p1, float p2, float s) {
    float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}
float BezierSlope(float p1, float p2, float s) {
    float u = 1 - s;
    return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}
}  // namespace

float Curve::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (type) {
        case Type::Linear: return t;
        case Type::Stepped: return t >= 1.0f ? 1.0f : 0.0f;
        case Type::Bezier: break;
    }
    // Solve x(s) = t for the curve parameter s: Newton steps, falling back to
    // bisection where the slope is flat (x is monotonic for control x in 0..1).
    float x1 = std::clamp(cx1, 0.0f, 1.0f), x2 = std::clamp(cx2, 0.0f, 1.0f);
    float s = t, lo = 0, hi = 1;
    for (int i = 0; i < 24; ++i) {
        float x = BezierAt(x1, x2, s) - t;
        if (std::fabs(x) < 1e-6f) break;
        if (x > 0) hi = s; else lo = s;
        float slope = BezierSlope(x1, x2, s);
        float next = std::fabs(slope) > 1e-6f ? s - x / slope : -1.0f;
        s = (next > lo && next < hi) ? next : (lo + hi) / 2;
    }
    return BezierAt(cy1, cy2, s);
}

}  // namespace engine::skeleton
