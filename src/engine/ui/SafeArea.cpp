/*
 * Turns the screen's safe-area insets into anchors, so the rect covers the safe area when its
 * parent covers the whole screen. Apply adds a RectTransform if the object has none.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(engine::SafeArea, "SafeArea")

namespace engine {

void SafeArea::Reflect(TypeBuilder<SafeArea>&) {}

void SafeArea::Apply() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) rect = GetGameObject()->AddComponent<RectTransform>();
    const float w = float(Screen::Width()), h = float(Screen::Height());
    const Screen::Insets in = Screen::SafeAreaInsets();
    // A left inset of 100 on a screen 2000 wide gives a minimum anchor of 0.05.
    const Vector2 min{float(in.left) / w, float(in.bottom) / h};
    const Vector2 max{1.0f - float(in.right) / w, 1.0f - float(in.top) / h};
    // Skips the write when nothing changed, since this runs every update.
    if (rect->m_anchorMin == min && rect->m_anchorMax == max && rect->m_sizeDelta == Vector2{} &&
        rect->m_anchoredPosition == Vector2{})
        return;
    rect->m_anchorMin = min;
    rect->m_anchorMax = max;
    rect->m_sizeDelta = {};
    rect->SetAnchoredPosition({});
}

}  // namespace engine
