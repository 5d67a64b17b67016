#pragma once
// The world-space axis-aligned box of a sprite renderer's quad, and the tile
// record that the parallax rows (ParallaxLoop, Recycle) keep of each sprite.
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game::motion {

struct SpriteBounds {
    engine::Vector3 center;
    engine::Vector3 extents;  // half the size
    float Left() const { return center.x - extents.x; }
    float Right() const { return center.x + extents.x; }

    static SpriteBounds Of(engine::SpriteRenderer& renderer);
};

// One tile of a background row: a sprite and the transform that moves it.
// Held by Ref: a row drops a tile whose object was destroyed.
struct SpriteTile {
    engine::Ref<engine::SpriteRenderer> renderer;
    engine::Ref<engine::Transform> transform;

    bool Alive() const { return renderer && transform; }

    SpriteBounds Bounds() const { return SpriteBounds::Of(*renderer); }
    float Left() const { return Bounds().Left(); }
    float Right() const { return Bounds().Right(); }
    // The bounds' centre x truncated: the key a row sorts its tiles by.
    int GetX() const { return static_cast<int>(Bounds().center.x); }
    void MoveInWorld(engine::Vector3 offset) const;
    void MoveLocally(engine::Vector3 offset) const;
};

}  // namespace game::motion
