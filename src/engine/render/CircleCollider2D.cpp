/*
 * Exposes the circle to scene data and tests points in local units, so uneven scaling makes it an
 * ellipse in the world.
 */
#include "engine/render/CircleCollider2D.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_COMPONENT(engine::CircleCollider2D, "CircleCollider2D")

namespace engine {

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
    t.Field("m_offset", &CircleCollider2D::m_offset).Field("m_radius", &CircleCollider2D::m_radius);
}

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
    Vector2 local;
    if (!ToLocal(worldPoint, local)) return false;
    // Squares are compared to spare a square root; the rim counts as inside.
    return local.SqrMagnitude() <= m_radius * m_radius;
}

}  // namespace engine
