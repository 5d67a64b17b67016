/*
 * Replaces the paper's textures by name, as its list of swaps says. Both SwapPaper overloads
 * reduce their argument to a page and an optional live color texture and hand these to Swap, which
 * picks one replacement per entry and sets it on the paper as an override. The overrides stay
 * there until Clear drops them.
 */
#include "game/coloring/play/PaperTextureSwapper.h"

#include "engine/base/Exceptions.h"
#include "engine/gfx/Texture.h"
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/engine/PageData.h"

ENGINE_REGISTER_ENUM(game::coloring::PaperTextureSwapper::SwapType,
                     {{"AnimatedColor", game::coloring::PaperTextureSwapper::SwapType::AnimatedColor},
                      {"CompletedColor", game::coloring::PaperTextureSwapper::SwapType::CompletedColor},
                      {"White", game::coloring::PaperTextureSwapper::SwapType::White},
                      {"Lines", game::coloring::PaperTextureSwapper::SwapType::Lines}})

namespace game::coloring {

using engine::gfx::Texture;

ENGINE_REGISTER_STRUCT(PaperTextureSwapper::TextureSwap, "TextureSwap")
ENGINE_REGISTER_COMPONENT(PaperTextureSwapper, "PaperTextureSwapper")

void PaperTextureSwapper::TextureSwap::Reflect(engine::TypeBuilder<TextureSwap>& t) {
    t.Field("m_original", &TextureSwap::m_original);
    t.Field("m_swapType", &TextureSwap::m_swapType);
}

void PaperTextureSwapper::Reflect(engine::TypeBuilder<PaperTextureSwapper>& t) {
    t.Field("m_textureSwaps", &PaperTextureSwapper::m_textureSwaps);
    t.Field("m_paper", &PaperTextureSwapper::m_paper);
}

void PaperTextureSwapper::SwapPaper(const Canvas& canvas) { Swap(canvas.Page().get(), canvas.ColorTexture()); }

void PaperTextureSwapper::SwapPaper(const PageData& page) { Swap(&page, nullptr); }

// Without a paper nothing happens, and the types in the list are not checked either. Both pointers
// may be null, and the entries that depend on them then get a null replacement.
void PaperTextureSwapper::Swap(const PageData* page, std::shared_ptr<const Texture> animatedColor) {
    if (!m_paper) return;
    for (const TextureSwap& swap : m_textureSwaps) {
        std::shared_ptr<const Texture> replacement;
        switch (swap.m_swapType) {
            // Copied rather than moved, since several entries may ask for the live color.
            case SwapType::AnimatedColor: replacement = animatedColor; break;
            case SwapType::CompletedColor: replacement = page ? page->MainTexture() : nullptr; break;
            case SwapType::White: replacement = engine::gfx::Texture2D::White(); break;
            case SwapType::Lines: replacement = page ? page->LineTexture() : nullptr; break;
            // Reached when the stored number matches no enumerator, such as 7. Entries earlier in
            // the list have already been applied by then.
            default:
                throw engine::ArgumentOutOfRangeException("swapType", std::to_string(static_cast<int>(swap.m_swapType)),
                                                          "The texture swap of '" + swap.m_original +
                                                              "' has an unknown type.");
        }
        // A null replacement is passed on rather than skipped; skipping it would leave an override
        // from an earlier swap in place.
        m_paper->SetTextureOverride(swap.m_original, std::move(replacement));
    }
}

void PaperTextureSwapper::Clear() {
    if (m_paper) m_paper->ClearTextureOverrides();
}

}  // namespace game::coloring
