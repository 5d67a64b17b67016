#pragma once
// A 2D shape on a world object that pointer events can hit (stars, story
// objects). Enabled colliders on active objects register with the world's
// Physics2D; the UI event system raycasts them through the main camera
// when no UI element is under the pointer.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

class Collider2D : public Component {
public:
    // --- scene fields ---------------------------------------------------------
    Vector2 m_offset;  // shape center in local units
    // ----------------------------------------------------------------------------

    // True when the world point lies inside the shape (through the full transform).
    virtual bool OverlapPoint(Vector2 worldPoint) const = 0;

    static void Reflect(TypeBuilder<Collider2D>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The world point in this object's local units, or false when the transform cannot be inverted.
    bool ToLocal(Vector2 worldPoint, Vector2& local) const;
};

}  // namespace engine
