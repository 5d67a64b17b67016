#pragma once
// The ten shaders the painter draws with, in the order the scene lists them.
#include <memory>

namespace engine::gfx {
class Shader;
}

namespace game::coloring {

struct PainterShaders {
    std::shared_ptr<const engine::gfx::Shader> BackgroundShader;
    std::shared_ptr<const engine::gfx::Shader> LineShader;
    std::shared_ptr<const engine::gfx::Shader> HighlightMixShader;
    std::shared_ptr<const engine::gfx::Shader> ColorShader;
    std::shared_ptr<const engine::gfx::Shader> MaskShader;
    std::shared_ptr<const engine::gfx::Shader> AnimatedShader;
    std::shared_ptr<const engine::gfx::Shader> AnimatedAllShader;
    std::shared_ptr<const engine::gfx::Shader> HighlightCheckerboardShader;
    std::shared_ptr<const engine::gfx::Shader> TutorialShader;
    std::shared_ptr<const engine::gfx::Shader> BatchShader;

    // The game's own coloring kernels (PainterKernels).
    static PainterShaders Default();
};

}  // namespace game::coloring
