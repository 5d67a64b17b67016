/*
 * Converts between screen points and page fractions through the picture's RectTransform, and hands
 * each click to the controller as a page point. Awake looks up the transform that both conversions
 * rely on, and enabling or disabling the component adds it to or removes it from the world's list.
 */
#include "game/coloring/play/CanvasInput.h"

#include "engine/core/EnabledComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/coloring/play/ColoringController.h"

ENGINE_REGISTER_COMPONENT(game::coloring::CanvasInput, "CanvasInput")

namespace game::coloring {

void CanvasInput::Reflect(engine::TypeBuilder<CanvasInput>& t) { t.Field("m_controller", &CanvasInput::m_controller); }

void CanvasInput::Awake() { rect_ = GetGameObject()->GetComponent<engine::RectTransform>(); }

// The scripted player's tap_page finds the picture through the world's list.
void CanvasInput::OnEnable() { GetGameObject()->GetWorld()->System<engine::EnabledComponents<CanvasInput>>().Add(this); }
void CanvasInput::OnDisable() { GetGameObject()->GetWorld()->System<engine::EnabledComponents<CanvasInput>>().Remove(this); }

// Local coordinates are measured from the pivot, so adding the pivot moves the origin to the
// corner. With width 200 and pivot 0.5, local x 50 gives 50 / 200 + 0.5 = 0.75.
engine::Vector2 CanvasInput::ScreenToPage(engine::Vector2 screen) {
    const engine::Vector3 local = rect_->InverseTransformPoint({screen.x, screen.y, 0.0f});
    const engine::Rect r = rect_->GetRect();
    const engine::Vector2 pivot = rect_->Pivot();
    return {local.x / r.width + pivot.x, local.y / r.height + pivot.y};
}

// The inverse of ScreenToPage: page x 0.75 gives (0.75 - 0.5) * 200 = 50 locally.
engine::Vector2 CanvasInput::PageToScreen(engine::Vector2 page) {
    const engine::Rect r = rect_->GetRect();
    const engine::Vector2 pivot = rect_->Pivot();
    const engine::Vector3 world = rect_->TransformPoint({(page.x - pivot.x) * r.width, (page.y - pivot.y) * r.height, 0.0f});
    return {world.x, world.y};
}

void CanvasInput::OnPointerClick(engine::PointerEventData& eventData) {
    if (!rect_ || !m_controller) return;
    m_controller->TryPaint(ScreenToPage(eventData.position));
}

}  // namespace game::coloring
