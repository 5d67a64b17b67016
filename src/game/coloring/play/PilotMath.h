#pragma once
// Pure clamping functions of the coloring camera: where the content may be so
// that it covers the viewport, and the rubber band past those limits.
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace game::coloring {

class PilotMath {
public:
    static constexpr engine::Vector2 Half{0.5f, 0.5f};

    // Inside [min, max] unchanged; outside, c + sign(d) * sqrt(elasticity * |d|)
    // with c the clamped value and d how far past it the value is.
    static float ElasticClamp(float value, float min, float max, float elasticity);
    // Per axis over [xMin, xMin + width] and [yMin, yMin + height].
    static engine::Vector2 ElasticClamp(engine::Vector2 position, const engine::Rect& bounds, float elasticity);
    // The positions an `outer` content may take so that it covers the `inner`
    // viewport, centred on the viewport's centre (negative extent when the
    // content is smaller than the viewport).
    static engine::Rect GetFreeMoveRect(const engine::Rect& outer, const engine::Rect& inner);
    // Per axis: below min gives min, else above min + extent gives min + extent.
    // The lower bound is tested first, so a negative extent pins the axis to
    // min + extent.
    static engine::Vector2 Clamp(engine::Vector2 position, const engine::Rect& bounds);
};

}  // namespace game::coloring
