#pragma once
// Sets its Canvas's scale factor. ConstantPixelSize uses m_scaleFactor;
// ScaleWithScreenSize scales the reference resolution to the screen: by
// m_screenMatchMode, matching its width (m_matchWidthOrHeight 0), its height
// (1) or a blend in between (interpolated in log space, so 0.5 between 2x and
// 0.5x gives 1x); or Expand, the smaller of the two scales, so the whole
// reference area fits the screen whichever way it is turned (a phone layout
// keeps its width on a tall phone and its height in a landscape window).
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    // --- scene fields ---------------------------------------------------------
    ScaleMode m_uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 m_referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0.0f;
    float m_scaleFactor = 1.0f;
    // ----------------------------------------------------------------------------

    // The scale factor for a screen of this size in pixels.
    float ScaleFactorFor(Vector2 screenSize) const;

    static void Reflect(TypeBuilder<CanvasScaler>& t);
};

}  // namespace engine
