/*
 * Computes the range in which a content may move over a viewport and limits positions to it,
 * either firmly or with a pull that grows by a square root. GetFreeMoveRect makes the range, and
 * the clamping functions treat each axis separately.
 */
#include "game/coloring/play/PilotMath.h"

#include <algorithm>
#include <cmath>

namespace game::coloring {

using engine::Rect;
using engine::Vector2;

float PilotMath::ElasticClamp(float value, float min, float max, float elasticity) {
    // A content smaller than the viewport has an empty range: pull towards its
    // single point (min + extent), as Clamp does.
    if (max < min) min = max;
    if (value >= min && value <= max) return value;
    const float clamped = std::clamp(value, min, max);
    const float d = value - clamped;
    // For the range 0 to 100, elasticity 10 and value 140, d is 40 and the pull sqrt(400) = 20, so
    // the result is 120. Negative elasticity counts as 0 and gives a firm limit.
    const float pull = std::sqrt(std::max(0.0f, elasticity) * std::fabs(d));
    return clamped + (d < 0 ? -pull : pull);
}

Vector2 PilotMath::ElasticClamp(Vector2 position, const Rect& bounds, float elasticity) {
    return {ElasticClamp(position.x, bounds.x, bounds.x + bounds.width, elasticity),
            ElasticClamp(position.y, bounds.y, bounds.y + bounds.height, elasticity)};
}

Rect PilotMath::GetFreeMoveRect(const Rect& outer, const Rect& inner) {
    const float width = outer.width - inner.width;
    const float height = outer.height - inner.height;
    // A 300 wide content over a viewport from -50 to 50 has 200 to spare, so its centre may go
    // from -100 to 100.
    return {inner.x + inner.width / 2 - width / 2, inner.y + inner.height / 2 - height / 2, width, height};
}

namespace {
float ClampAxis(float value, float min, float extent) {
    if (value < min) return min;
    if (value > min + extent) return min + extent;
    return value;
}
}  // namespace

Vector2 PilotMath::Clamp(Vector2 position, const Rect& bounds) {
    return {ClampAxis(position.x, bounds.x, bounds.width), ClampAxis(position.y, bounds.y, bounds.height)};
}

}  // namespace game::coloring
