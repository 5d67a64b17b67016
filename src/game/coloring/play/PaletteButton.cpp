/*
 * Shows one palette color and animates its remaining count. SetColor binds a group and puts the
 * visuals in their starting state at once; SetSelected and Decrement animate from there. Scale
 * tweens run on the button's transform and ring tweens on the progress image, which are the two
 * targets that SetColor and OnDestroy kill.
 */
#include "game/coloring/play/PaletteButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/coloring/engine/BlobGroup.h"

ENGINE_REGISTER_COMPONENT(game::coloring::PaletteButton, "PaletteButton")

namespace game::coloring {

void PaletteButton::Reflect(engine::TypeBuilder<PaletteButton>& t) {
    t.Field("m_button", &PaletteButton::m_button)
        .Field("m_colorImage", &PaletteButton::m_colorImage)
        .Field("m_progress", &PaletteButton::m_progress)
        .Field("m_counter", &PaletteButton::m_counter)
        .Field("m_updateTime", &PaletteButton::m_updateTime)
        .Field("m_selectedSize", &PaletteButton::m_selectedSize)
        .Field("m_textOnBlackFactor", &PaletteButton::m_textOnBlackFactor);
}

void PaletteButton::Awake() {
    if (m_button)
        m_button->OnClick().Subscribe([this] {
            // Before the first SetColor there is no group to report, so the click is dropped.
            if (currentColor_) ColorPicked.Raise(*currentColor_);
        });
}

void PaletteButton::OnDestroy() {
    // The tweens' callbacks capture this component and the ring by raw pointer, so they have to
    // stop before either goes away.
    engine::Tween::Kill(GetGameObject()->GetTransform());
    if (m_progress) engine::Tween::Kill(m_progress.Get());
}

engine::Color PaletteButton::NumberColor(const engine::Color& c, float textOnBlackFactor) {
    // The weights add up to 1. Pure blue gives 0.114, below a factor of 0.2, and gets a white
    // number; pure red gives 0.299 and gets a black one.
    const float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return luminance < textOnBlackFactor ? engine::Color::White() : engine::Color::Black();
}

void PaletteButton::SetColor(const BlobGroup& color, int index, int count, int left) {
    // Only the address is kept, so the group must outlive its use here; it also serves to find the
    // button of a group.
    currentColor_ = &color;
    tintCount_ = left;
    tintTotal_ = count;
    auto* transform = GetGameObject()->GetTransform();
    // A shrink still running from the color before would otherwise pull the scale to 0 after the
    // reset below.
    engine::Tween::Kill(transform);
    if (m_colorImage) m_colorImage->SetColor(color.RepresentingColor());
    if (m_progress) {
        engine::Tween::Kill(m_progress.Get());
        // The ring shows what is left, not what is done: 3 of 12 gives 0.25. A count of zero gives
        // an empty ring and avoids the division.
        m_progress->SetFillAmount(count > 0 ? float(left) / float(count) : 0.0f);
    }
    transform->SetLocalScale({1, 1, 1});
    if (m_counter) {
        m_counter->SetText(std::to_string(index + 1));
        m_counter->SetColor(NumberColor(color.RepresentingColor(), m_textOnBlackFactor));
    }
}

void PaletteButton::SetSelected(bool isSelected) {
    auto* transform = GetGameObject()->GetTransform();
    engine::Tween::Scale(transform, isSelected ? m_selectedSize : 1.0f, m_updateTime);
    if (m_progress) engine::Tween::Fade(m_progress.Get(), isSelected ? 0.2f : 0.0f, m_updateTime);
}

void PaletteButton::Decrement() {
    --tintCount_;
    if (!m_progress) return;
    engine::Image* ring = m_progress.Get();
    const float end = tintTotal_ > 0 ? float(tintCount_) / float(tintTotal_) : 0.0f;
    engine::Tween::To<float>([ring] { return ring->FillAmount(); }, [ring](float v) { ring->SetFillAmount(v); }, end,
                             m_updateTime)
        .SetTarget(ring)
        .OnComplete([this] {
            // Read when the ring's animation ends, so it sees the count as it is then, not as it
            // was when the animation began.
            if (tintCount_ > 0) return;
            auto* transform = GetGameObject()->GetTransform();
            engine::Tween::Scale(transform, 0.0f, m_updateTime).OnComplete([this] {
                // Tested again because the button may have been given a new count while it shrank.
                if (tintCount_ <= 0) GetGameObject()->SetActive(false);
            });
        });
}

}  // namespace game::coloring
