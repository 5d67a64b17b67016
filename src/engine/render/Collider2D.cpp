/*
 * Keeps enabled colliders registered with the Physics2D system of their object's world and gives
 * shapes a common way to bring a world point into local space.
 */
#include "engine/render/Collider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Physics2D.h"

namespace engine {

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) { t.Field("m_offset", &Collider2D::m_offset); }

void Collider2D::OnEnable() { GetGameObject()->GetWorld()->System<Physics2D>().Register(this); }
void Collider2D::OnDisable() { GetGameObject()->GetWorld()->System<Physics2D>().Unregister(this); }

bool Collider2D::ToLocal(Vector2 worldPoint, Vector2& local) const {
    const Matrix4x4 m = GetTransform()->LocalToWorldMatrix();
    // Only the xy part matters for a flat shape; a zero scale cannot be inverted.
    const float det = m.m[0][0] * m.m[1][1] - m.m[1][0] * m.m[0][1];
    // On false, local is not written, so callers must check the result first.
    if (std::fabs(det) < 1e-12f) return false;
    // The matrix's own z translation puts the point on the object's plane.
    const Vector3 p = m.Inverse().MultiplyPoint3x4({worldPoint.x, worldPoint.y, m.m[3][2]});
    // After this the shape is centered on (0, 0).
    local = {p.x - m_offset.x, p.y - m_offset.y};
    return true;
}

}  // namespace engine
