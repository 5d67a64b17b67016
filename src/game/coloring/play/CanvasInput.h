#pragma once
// Turns a click on the picture into a paint attempt at that page point.
// (0, 0) is the picture's bottom-left corner, (1, 1) its top-right, whatever
// the camera's pan and zoom.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class RectTransform;
}

namespace game::coloring {

class ColoringController;

class CanvasInput : public engine::Component, public engine::IPointerClickHandler {
public:
    static void Reflect(engine::TypeBuilder<CanvasInput>& t);

    // --- scene data ---
    engine::Ref<ColoringController> m_controller;

    void OnPointerClick(engine::PointerEventData& eventData) override;

    // Screen pixels (bottom-left origin) <-> normalised page coordinates.
    engine::Vector2 ScreenToPage(engine::Vector2 screen);
    engine::Vector2 PageToScreen(engine::Vector2 page);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::RectTransform* rect_ = nullptr;
};

}  // namespace game::coloring
