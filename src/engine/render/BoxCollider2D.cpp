/*
 * Exposes the box to scene data and tests points in local space, where it is axis-aligned however
 * the object is turned.
 */
#include "engine/render/BoxCollider2D.h"

#include <cmath>

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_COMPONENT(engine::BoxCollider2D, "BoxCollider2D")

namespace engine {

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
    t.Field("m_offset", &BoxCollider2D::m_offset).Field("m_size", &BoxCollider2D::m_size);
}

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    Vector2 local;
    if (!ToLocal(worldPoint, local)) return false;
    // Edges count as inside: a width of 3 accepts local x from -1.5 to 1.5.
    return std::fabs(local.x) <= m_size.x * 0.5f && std::fabs(local.y) <= m_size.y * 0.5f;
}

}  // namespace engine
