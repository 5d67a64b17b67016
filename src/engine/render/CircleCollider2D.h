#pragma once
// A circle of m_radius local units around m_offset.
#include "engine/render/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    // --- scene fields ---------------------------------------------------------
    float m_radius = 0.5f;
    // ----------------------------------------------------------------------------

    bool OverlapPoint(Vector2 worldPoint) const override;
    static void Reflect(TypeBuilder<CircleCollider2D>& t);
};

}  // namespace engine
