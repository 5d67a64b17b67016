#pragma once
// The world-space axis-aligned box of a sprite renderer's quad, as the
// parallax rows measure their tiles.
#include "engine/math/Vector3.h"

namespace engine {
class SpriteRenderer;
}

namespace game::motion {

struct SpriteBounds {
    engine::Vector3 center;
    engine::Vector3 extents;  // half the size
    float Left() const { return center.x - extents.x; }
    float Right() const { return center.x + extents.x; }

    static SpriteBounds Of(engine::SpriteRenderer& renderer);
};

}  // namespace game::motion
