#pragma once
// A rectangle of m_size local units around m_offset.
#include "engine/render/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    // --- scene fields ---------------------------------------------------------
    Vector2 m_size{1.0f, 1.0f};
    // ----------------------------------------------------------------------------

    bool OverlapPoint(Vector2 worldPoint) const override;
    static void Reflect(TypeBuilder<BoxCollider2D>& t);
};

}  // namespace engine
