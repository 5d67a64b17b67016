/*
 * Gives graphics a rect, maps local points to target pixels and works out the color that derived
 * classes draw with.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 UIMeshContext::ToPixels(Vector2 local) const {
    const Vector3 p = localToPixels_.MultiplyPoint3x4({local.x, local.y, 0.0f});
    return {p.x, p.y};
}

void Graphic::Awake() {
    // A graphic always has a rect to fill.
    if (!GetComponent<RectTransform>()) GetGameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = m_color * tint_;
    // Only alpha takes the group factor: 0.8 in a group at 0.5 gives 0.4.
    c.a *= groupAlpha;
    return c;
}

}  // namespace engine
