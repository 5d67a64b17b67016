/*
 * Works out how many screen pixels one canvas unit takes for a given screen size. It is a pure
 * calculation on the component's fields and stores no result, so it can be asked again whenever
 * the screen changes.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_ENUM(engine::CanvasScaler::ScaleMode, {{"ConstantPixelSize", engine::CanvasScaler::ScaleMode::ConstantPixelSize},
                                                       {"ScaleWithScreenSize", engine::CanvasScaler::ScaleMode::ScaleWithScreenSize}})
ENGINE_REGISTER_ENUM(engine::CanvasScaler::ScreenMatchMode,
                     {{"MatchWidthOrHeight", engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
                      {"Expand", engine::CanvasScaler::ScreenMatchMode::Expand}})
ENGINE_REGISTER_COMPONENT(engine::CanvasScaler, "CanvasScaler")

namespace engine {

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Field("m_uiScaleMode", &CanvasScaler::m_uiScaleMode)
        .Field("m_referenceResolution", &CanvasScaler::m_referenceResolution)
        .Field("m_screenMatchMode", &CanvasScaler::m_screenMatchMode)
        .Field("m_matchWidthOrHeight", &CanvasScaler::m_matchWidthOrHeight)
        .Field("m_scaleFactor", &CanvasScaler::m_scaleFactor);
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    // A reference side of zero or less cannot be divided by, so it falls back to the constant
    // factor, and that one to 1 unless positive.
    if (m_uiScaleMode == ScaleMode::ConstantPixelSize || m_referenceResolution.x <= 0 || m_referenceResolution.y <= 0)
        return m_scaleFactor > 0 ? m_scaleFactor : 1.0f;
    const float byWidth = screenSize.x / m_referenceResolution.x, byHeight = screenSize.y / m_referenceResolution.y;
    if (m_screenMatchMode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
    const float match = std::clamp(m_matchWidthOrHeight, 0.0f, 1.0f);
    // Blending exponents treats doubling and halving evenly. A 2160x960 screen against 1080x1920
    // gives logs 1 and -1; a match of 0.25 gives 1 + (-2 * 0.25) = 0.5, a scale of about 1.41.
    const float logWidth = std::log2(screenSize.x / m_referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / m_referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
