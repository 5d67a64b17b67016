#pragma once
// One color of the palette: the group's display color, its number, and a ring
// that empties as the group's regions are painted. The selected button is
// enlarged; a button shrinks away when its color is complete.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game::coloring {

class BlobGroup;

class PaletteButton : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PaletteButton>& t);

    // --- scene data ---
    engine::Ref<engine::Button> m_button;
    engine::Ref<engine::Image> m_colorImage;
    engine::Ref<engine::Image> m_progress;  // the ring, a filled image
    engine::Ref<engine::Text> m_counter;
    float m_updateTime = 0.25f;
    float m_selectedSize = 1.3f;
    float m_textOnBlackFactor = 0.2f;

    engine::Event<const BlobGroup&> ColorPicked;

    // `index` is the group's place in the palette (the number shown is index + 1).
    void SetColor(const BlobGroup& color, int index, int count, int left);
    void SetSelected(bool isSelected);
    void Decrement();
    const BlobGroup* Color() const { return currentColor_; }
    int TintCount() const { return tintCount_; }

    // The number's color on a button of `representing`: white on dark colors.
    static engine::Color NumberColor(const engine::Color& representing, float textOnBlackFactor);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const BlobGroup* currentColor_ = nullptr;
    int tintCount_ = 0;
    int tintTotal_ = 0;
};

}  // namespace game::coloring
