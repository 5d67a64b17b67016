#pragma once
// Draws the win animation's paper with the page's own pictures: each authored
// texture of the paper is replaced by the live color layer, the finished
// picture, plain white or the line art.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine::gfx {
class Texture;
}
namespace engine::skeleton {
class SkeletonGraphic;
}

namespace game::coloring {

class Canvas;
class PageData;

class PaperTextureSwapper : public engine::Component {
public:
    enum class SwapType : int32_t { AnimatedColor = 0, CompletedColor = 1, White = 2, Lines = 3 };

    struct TextureSwap {
        std::string m_original;  // the texture (atlas page name) the paper was authored with
        SwapType m_swapType = SwapType::White;
        static void Reflect(engine::TypeBuilder<TextureSwap>& t);
    };

    // --- scene fields ---------------------------------------------------------
    std::vector<TextureSwap> m_textureSwaps;
    engine::Ref<engine::skeleton::SkeletonGraphic> m_paper;
    // ----------------------------------------------------------------------------

    // With a live canvas: the animated color is its color layer.
    void SwapPaper(const Canvas& canvas);
    // With a page alone: no live color, so the animated color draws nothing.
    void SwapPaper(const PageData& page);
    void Clear();

    static void Reflect(engine::TypeBuilder<PaperTextureSwapper>& t);

private:
    // Throws ArgumentOutOfRangeException for a type outside the four.
    void Swap(const PageData* page, std::shared_ptr<const engine::gfx::Texture> animatedColor);
};

}  // namespace game::coloring
