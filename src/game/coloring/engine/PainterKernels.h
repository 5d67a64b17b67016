#pragma once
// The coloring shaders as CPU kernels. Each pass binds its material once per
// draw and then works row by row; the mask is flat over long runs, so the
// region tests remember the last mask pixel they matched.
//
// Property names:
//   Background  "_Color"
//   Animated    "_MaskTex", "_MaskColor", "_FocusCenter" (x, y), "_FocusSize",
//               "_FocusReach" (the radius at size 1; 0: RevealRadiusScale) and
//               "_FocusBox" (x0, y0, x1, y1 in pixels; read when a reach is set)
//   AnimatedAll "_FocusCenter", "_FocusSize", "_FocusReach", "_FocusBox"
//   Batch       "_MaskTex", "_MaskColors" (16), "_MaskBoxes" (16 boxes as
//               x0, y0, x1, y1 in r, g, b, a; absent: whole rows)
//   Checkerboard"_MaskColors" (32), source: the mask texture
//   HighlightMix"_CurTex", "_PrevTex", "_Blend", and the look (HighlightLook.h):
//               "_Alpha", "_Colored", "_Glow", "_GlowT"; source: the main texture
//   Tutorial    "_PrevTex", "_ColorTex", "_Blend", source: the current highlight
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/gfx/Color32.h"
#include "engine/math/Color.h"
#include "game/coloring/engine/HighlightLook.h"
#include "game/coloring/engine/HighlightSpans.h"

namespace engine::gfx {
class Material;
class RenderTexture;
class Shader;
class Texture;
}  // namespace engine::gfx

namespace game::coloring {

class MaskRegions;

class PainterKernels {
public:
    // The checkerboard that marks highlighted regions: two tones in square
    // cells of CheckerCells per side of the longer texture edge.
    static constexpr int CheckerCells = 64;
    static constexpr engine::gfx::Color32 CheckerDark{40, 40, 48, 96};
    static constexpr engine::gfx::Color32 CheckerLight{40, 40, 48, 40};
    // How much of the finished picture the tutorial highlight lets through.
    static constexpr int TutorialAlpha = 150;
    // The reveal radius at "_FocusSize" 1 when the brush gives no reach, in
    // units of the longer page edge: the diagonal, so a reveal from any point
    // reaches every corner. The brushes give the distance to the farthest
    // corner of the region's box instead.
    static constexpr float RevealRadiusScale = 1.41422f;

    static const std::shared_ptr<const engine::gfx::Shader>& Background();
    static const std::shared_ptr<const engine::gfx::Shader>& Line();
    static const std::shared_ptr<const engine::gfx::Shader>& HighlightMix();
    static const std::shared_ptr<const engine::gfx::Shader>& Color();
    static const std::shared_ptr<const engine::gfx::Shader>& Mask();
    static const std::shared_ptr<const engine::gfx::Shader>& Animated();
    static const std::shared_ptr<const engine::gfx::Shader>& AnimatedAll();
    static const std::shared_ptr<const engine::gfx::Shader>& HighlightCheckerboard();
    static const std::shared_ptr<const engine::gfx::Shader>& Tutorial();
    static const std::shared_ptr<const engine::gfx::Shader>& Batch();

    // Both passes of HighlightCheckerboard over the mask of `regions` (at the
    // texture's size) into `texture`, without reading the mask: `marks` says
    // where the texture is marked now (not valid: the whole texture is
    // cleaned) and then holds the new marks; `next` is scratch (it gets the
    // old marks' memory). The pixels are the draw's.
    static void MarkCheckerboard(const MaskRegions& regions, std::span<const engine::Color> colors,
                                 engine::gfx::RenderTexture& texture, HighlightSpans& marks, HighlightSpans& next);

    // "_Blend" as a weight in 0..256.
    static uint32_t BlendWeight(float blend);
    // The highlight-mix and tutorial passes over one row, for the passes and
    // for the painter's one-pass composition. `prev` may be null when t is
    // 256, `cur` when t is 0 (they read as nothing marked).
    // `art`, the main texture's row, is read only by a look that is not plain.
    static void HighlightMixRow(const engine::gfx::Color32* prev, const engine::gfx::Color32* cur,
                                const engine::gfx::Color32* art, uint32_t t, const HighlightLook& look,
                                engine::gfx::Color32* row, size_t n);
    static void TutorialRow(const engine::gfx::Color32* cur, const engine::gfx::Color32* prev,
                            const engine::gfx::Color32* art, uint32_t t, engine::gfx::Color32* row, size_t n);
    // Both, pixel by pixel, when the mix and the tutorial read the same two
    // highlight textures (both non-null here).
    static void HighlightAndTutorialRow(const engine::gfx::Color32* prev, const engine::gfx::Color32* cur,
                                        const engine::gfx::Color32* art, uint32_t t, const HighlightLook& look,
                                        engine::gfx::Color32* row, size_t n);

    // Both, over a stretch that each highlight marks wholly or not at all,
    // with a plain look: `tone` holds the checker tones, `weight` is how
    // marked the stretch is between the two (256 - t for the previous one
    // alone, t for the current one alone, 256 for both); `mix` and `tutorial`
    // say which layers are drawn, `art` (the main texture's row) is read by
    // the tutorial only. The pixels are the general rows'.
    static void MarkedStretchRow(const engine::gfx::Color32* tone, const engine::gfx::Color32* art, uint32_t weight,
                                 bool mix, bool tutorial, engine::gfx::Color32* row, size_t n);

    // What a marked pixel can be over one opaque background at blend `t`,
    // with (`mix`) or without the highlight, worked out once for all the rows
    // of a composition. Per kind of mark (see MarkedLayersRow): its weight,
    // the highlight over the background on each checker tone, and the
    // tutorial's alpha. Opaque art at alpha a over a highlight pixel m is
    // (art a + m (255 - a) + 127) / 255 a channel, so the second half of that
    // sum (plus the rounding) is here too, per tone, as a vector "over" holds
    // it: red and blue in one 16-bit half, green and alpha in the other.
    struct MarkedColors {
        MarkedColors(engine::gfx::Color32 background, uint32_t t, bool mix);
        engine::gfx::Color32 background;
        bool mix;
        alignas(16) uint32_t weights[4];  // none, previous only, current only, both
        alignas(16) uint32_t onDark[4], onLight[4], artAlphas[4];
        alignas(16) uint32_t darkRb[4], darkGa[4], lightRb[4], lightGa[4];
    };

    // A whole marked row over an opaque background in one pass. marks[x]
    // says which highlights mark pixel x (bit 0 the previous one, bit 1 the
    // current one; 0: neither), so it is marked by StretchWeight of those at
    // the colors' blend. A marked pixel gets its highlight when the colors
    // mix and the tutorial's art when `tutorial` (as MarkedStretchRow; `tone`
    // is a CheckerRow), then each layer goes over it in turn (as
    // BlendLayersOver). The row is only written.
    static void MarkedLayersRow(const MarkedColors& colors, const uint8_t* marks, const engine::gfx::Color32* tone,
                                const engine::gfx::Color32* art, bool tutorial,
                                std::span<const engine::gfx::Color32* const> layers, engine::gfx::Color32* row, size_t n);

    // row[x] for x in [0, n) with each layer blended over it in turn (as
    // engine::gfx::BlendRowOver one after the other), the row loaded and
    // stored once. With `fill`, the row is taken as filled with it first;
    // with `under` (and no fill), as holding under's pixels (the row is then
    // only written).
    static void BlendLayersOver(std::span<const engine::gfx::Color32* const> layers, const engine::gfx::Color32* fill,
                                engine::gfx::Color32* row, size_t n, const engine::gfx::Color32* under = nullptr);

    // The checker tone of pixel (x, y) of a width x height highlight texture.
    static engine::gfx::Color32 CheckerAt(int x, int y, int width, int height);
    // Rows of the checker come in two kinds: which one row y is (0 or 1).
    static int CheckerParity(int y, int width, int height);
    // row[x] = CheckerAt(x, y, width, height) for x in [x0, x1), for the rows y of that parity.
    static void CheckerRow(engine::gfx::Color32* row, size_t x0, size_t x1, int parity, int width, int height);
};

}  // namespace game::coloring
