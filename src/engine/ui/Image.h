#pragma once
// Shows a sprite (or plain m_color without one) over its rect.
//   Simple: the whole sprite stretched over the rect (m_preserveAspect fits it inside).
//   Sliced: 9-slice; the sprite's borders (m_border: left, bottom, right, top
//           in sprite pixels) keep their size in canvas units, the middle stretches.
//   Filled: only m_fillAmount (0..1) of the sprite shows: Horizontal (from the
//           left, or the right with m_fillOrigin 1), Vertical (from the bottom,
//           or the top), Radial360 (a pie from the top, clockwise, or
//           counter-clockwise with m_fillClockwise false).
// With a material (SetMaterial) the sprite's texture is drawn through it.
#include <memory>

#include "engine/asset/AssetKey.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Sliced borders in sprite pixels.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        static void Reflect(TypeBuilder<Border>& t);
    };

    // --- scene fields ---------------------------------------------------------
    AssetKey m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    float m_fillAmount = 1.0f;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
    Border m_border;  // for Sliced
    float m_pixelsPerUnitMultiplier = 1.0f;  // Sliced: borders in canvas units = pixels / this
    // ----------------------------------------------------------------------------

    // The sprite set in code, else the one m_sprite names (loaded on first use); may be null.
    std::shared_ptr<const Sprite> GetSprite();
    void SetSprite(std::shared_ptr<const Sprite> sprite) { explicitSprite_ = std::move(sprite); }
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float v);
    // Sets the rect's size to the sprite's size in pixels.
    void SetNativeSize();

    void Populate(const UIMeshContext& context, DrawList& list) override;

    static void Reflect(TypeBuilder<Image>& t);

private:
    std::shared_ptr<const Sprite> explicitSprite_;
    std::shared_ptr<const Sprite> loadedSprite_;
    std::string loadedKey_;
    std::string failedKey_;
};

}  // namespace engine
