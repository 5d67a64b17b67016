#pragma once
// The shaders that UI scene data may name (MaterialSettings::m_shader), with
// the engine's own generic ones: "Engine/Copy", "Engine/AlphaBlend", "Engine/Fill".
#include <memory>
#include <string_view>

namespace engine::gfx {
class Shader;
}

namespace game::screens {

class UIShaders {
public:
    // Keeps the pixels whose red channel is above "_MaskValue" (0..1) and clears
    // the others: a grey ramp texture becomes a wipe as the value rises from
    // just below 0 (all shown) to 1 (all gone).
    static const std::shared_ptr<const engine::gfx::Shader>& TransitionMask();
    // Multiplies the pixels by "_Color".
    static const std::shared_ptr<const engine::gfx::Shader>& Tint();
    // A shader by name; null for a name that is none of these.
    static std::shared_ptr<const engine::gfx::Shader> Find(std::string_view name);
};

}  // namespace game::screens
