/*
 * Measures a sprite's quad in world space and moves tiles by an offset. Bounds are computed from
 * the transform at each call, so a move shows in the next measurement.
 */
#include "game/motion/SpriteBounds.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace game::motion {

SpriteBounds SpriteBounds::Of(engine::SpriteRenderer& renderer) {
    engine::Vector2 size = renderer.LocalSize();
    auto sprite = renderer.GetSprite();
    engine::Vector2 pivot = sprite ? sprite->Pivot() : engine::Vector2{0.5f, 0.5f};
    // The pivot is the local origin: a width of 4 with pivot 0.25 runs from -1 to 3.
    float x0 = -pivot.x * size.x, x1 = (1.0f - pivot.x) * size.x;
    float y0 = -pivot.y * size.y, y1 = (1.0f - pivot.y) * size.y;
    engine::Transform* t = renderer.GetTransform();
    engine::Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    // Under rotation any corner can be the outermost, so all four are transformed. The inverted
    // start values give way to the first corner.
    for (engine::Vector3 corner : {engine::Vector3{x0, y0, 0}, engine::Vector3{x1, y0, 0}, engine::Vector3{x0, y1, 0}, engine::Vector3{x1, y1, 0}}) {
        engine::Vector3 p = t->TransformPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void SpriteTile::MoveInWorld(engine::Vector3 offset) const { transform->SetPosition(transform->Position() + offset); }

void SpriteTile::MoveLocally(engine::Vector3 offset) const { transform->SetLocalPosition(transform->LocalPosition() + offset); }

}  // namespace game::motion
