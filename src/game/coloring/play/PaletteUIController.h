#pragma once
// The scrollable row of color buttons. Button i stands for palette group i
// (its number is i + 1); completed colors leave no button, and groups beyond
// the number of buttons have none (the automatic next-color selection still
// reaches them).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class RectTransform;
}

namespace game::coloring {

class BlobGroup;
class ColoringController;
class PaletteButton;

class PaletteUIController : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PaletteUIController>& t);

    // --- scene data ---
    engine::Ref<ColoringController> m_controller;
    engine::Ref<engine::RectTransform> m_scrollRect;
    engine::Ref<engine::RectTransform> m_contentPanel;
    float m_snapMargin = 0.0f;  // room left of the button scrolled to

    void HideAnimated(float time);
    void ShowInstant();
    const std::vector<PaletteButton*>& Buttons() const { return buttons_; }

protected:
    void Awake() override;

private:
    void OnLevelStarted();
    void OnTintColored(const BlobGroup& group);
    void OnColorSelected(const BlobGroup& group);
    void SnapTo(engine::RectTransform* target);

    std::vector<PaletteButton*> buttons_;
    std::vector<engine::ScopedSubscription<>> subscriptions_;
    std::vector<engine::ScopedSubscription<const BlobGroup&>> groupSubscriptions_;
};

}  // namespace game::coloring
