#pragma once
// The engine's generic shaders, shared and immutable.
#include <memory>

namespace engine::gfx {

class Shader;

class BuiltinShaders {
public:
    // Replaces every target pixel with the material's "_Color".
    static const std::shared_ptr<const Shader>& Fill();
    // Draws the source ("_MainTex") over the target by its alpha.
    static const std::shared_ptr<const Shader>& AlphaBlend();
    // Replaces the target with the source.
    static const std::shared_ptr<const Shader>& Copy();
};

}  // namespace engine::gfx
