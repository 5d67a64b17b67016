// The painter composes all layers in one pass with vector kernels; the
// pictures must be the bits the layer-by-layer draws have always given. The
// reference here is that older code, pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/gfx/ColorMatcher.h"
#include "engine/gfx/KernelContext.h"
#include "engine/gfx/Material.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/engine/MaskRegions.h"
#include "game/coloring/engine/Painter.h"
#include "game/coloring/engine/PainterKernels.h"
#include "support/OverRow.h"
#include "support/SamePixels.h"

using namespace game::coloring;
using engine::gfx::BlendOver;
using engine::gfx::Color32;
using engine::gfx::Texture;
using engine::Vector2Int;
using testing_support::OverRow;

namespace {

// Gives row y of the texture as it looks when scaled to w x h. A missing or empty texture yields a
// row of clear pixels, so the layer it belongs to simply adds nothing.
std::vector<Color32> Sampled(const Texture* t, int w, int h, int y) {
    std::vector<Color32> row(static_cast<size_t>(w));
    if (!t || !t->HasPixels() || t->Width() == 0) return row;
    // Both dimensions must match for a plain copy; with equal width but another height, row y
    // would be a different part of the picture.
    if (t->Width() == w && t->Height() == h)
        std::copy_n(t->Row(y), w, row.begin());
    else
        engine::gfx::ResampleRow(*t, w, h, y, row.data());
    return row;
}

// Cross-fades one pixel, with t running from 0 (all previous) to 256 (all current). The scale ends
// at 256, not 255, so that the shift by 8 divides exactly.
Color32 Mix(Color32 prev, Color32 cur, uint32_t t) {
    auto scale = [](uint8_t v, uint32_t w) { return uint8_t((uint32_t(v) * w) >> 8); };
    if (t >= 256 || prev == cur) return cur;
    if (t == 0) return prev;
    // When one side is clear, the other keeps its color and only its alpha fades, so the clear
    // pixel's color values don't bleed in. With t = 64 and an alpha of 200, an appearing pixel
    // gets 200 * 64 >> 8 = 50 and a vanishing one 200 * 192 >> 8 = 150.
    if (prev.a == 0) return {cur.r, cur.g, cur.b, scale(cur.a, t)};
    if (cur.a == 0) return {prev.r, prev.g, prev.b, scale(prev.a, 256 - t)};
    return engine::gfx::Lerp256(prev, cur, t);
}

// Builds the expected picture row by row, laying each requested layer over the result so far:
// background, hint, tutorial, color, mask, lines. The canvas must have a page and a highlight
// animation, as both are dereferenced.
engine::gfx::Texture2D Reference(Canvas& canvas, int w, int h, CanvasLayers layers) {
    const auto& page = *canvas.Page();
    const auto* highlight = canvas.HighlightAnimation()->Material().get();
    const Color32 background =
        Color32::FromColor(HasFlag(layers, CanvasLayers::Background) ? canvas.BackgroundColor() : engine::Color::Clear());
    // Turns the material's blend into the integer weight used below: 0.37 * 256 = 94.72 rounds to
    // 95. Without a material both highlight layers are skipped, so the 0 is never used.
    const uint32_t t =
        highlight ? uint32_t(std::lround(std::clamp(highlight->GetFloat("_Blend"), 0.0f, 1.0f) * 256.0f)) : 0;
    engine::gfx::Texture2D out(w, h);
    for (int y = 0; y < h; ++y) {
        Color32* row = out.Row(y);
        std::fill_n(row, w, background);
        if (HasFlag(layers, CanvasLayers::HintHighlight) && highlight) {
            const auto c = Sampled(highlight->GetTexture("_CurTex").get(), w, h, y);
            const auto p = Sampled(highlight->GetTexture("_PrevTex").get(), w, h, y);
            for (int x = 0; x < w; ++x) {
                // At either end of the fade the side without weight is replaced by a clear pixel,
                // and Mix then returns the other side unchanged.
                const Color32 s = Mix(t < 256 ? p[size_t(x)] : Color32{}, t > 0 ? c[size_t(x)] : Color32{}, t);
                if (s.a) row[x] = BlendOver(s, row[x]);
            }
        }
        // Here the highlight textures serve only as marks, by whether their alpha is non-zero. The
        // color comes from the page's picture.
        if (HasFlag(layers, CanvasLayers::TutorialHighlight) && highlight) {
            const auto c = Sampled(canvas.HighlightTexture().get(), w, h, y);
            const auto p = Sampled(canvas.PrevHighlightTexture().get(), w, h, y);
            const auto art = Sampled(page.MainTexture().get(), w, h, y);
            for (size_t x = 0; x < size_t(w); ++x) {
                // Adds the weights of the highlights that mark this pixel. With t = 95, the
                // previous one alone gives 161, the current one alone 95, and both together 256,
                // so a pixel marked in both does not flicker during a fade.
                const uint32_t marked = ((p[x].a ? 256u - t : 0u) + (c[x].a ? t : 0u));
                if (!marked) continue;
                // The order of these integer steps matters, because each one rounds down and the
                // test compares exact bits. Opaque art marked by both highlights gets the full
                // TutorialAlpha; marked by one at t = 128, it gets half.
                const uint32_t alpha = (uint32_t(art[x].a) * PainterKernels::TutorialAlpha / 255u * marked) >> 8;
                if (alpha) row[x] = BlendOver({art[x].r, art[x].g, art[x].b, uint8_t(alpha)}, row[x]);
            }
        }
        if (HasFlag(layers, CanvasLayers::Color)) OverRow(Sampled(canvas.ColorTexture().get(), w, h, y), row);
        if (HasFlag(layers, CanvasLayers::Mask)) OverRow(Sampled(page.MaskTexture().get(), w, h, y), row);
        if (HasFlag(layers, CanvasLayers::Lines)) OverRow(Sampled(page.LineTexture().get(), w, h, y), row);
    }
    return out;
}

using testing_support::SamePixels;

class CompositionTest : public ::testing::Test {
protected:
    engine::World world;
    Painter painter{PainterShaders::Default()};

    // Every other color painted, one color highlighted over another, caught
    // in the middle of the cross-fade; an opaque or a clear background.
    std::shared_ptr<Canvas> PlayCanvas(const std::shared_ptr<const PageData>& page, bool background) {
        CreateCanvasParameters p(page, CanvasLayers::PlaySetup);
        if (background) p.BackgroundColor = engine::Color(0.95f, 0.9f, 1.0f, 1.0f);
        auto canvas = painter.CreateCanvas(p);
        const auto all = page->AllBlobColors();
        std::vector<engine::Color> half;
        for (size_t i = 0; i < all.size(); i += 2) half.push_back(all[i]);
        painter.PaintBatch(*canvas, half);
        // The second highlight pushes the first into the previous texture, so both hold marks. Its
        // fade is run to the end here; Check sets the blend to be tested afterwards.
        painter.HighlightBlob(*canvas, page->Palette()[0].BlobColors(), 0.3f);
        painter.FinishAnimation(painter.HighlightBlob(*canvas, page->Palette().back().BlobColors(), 0.3f));
        return canvas;
    }
    void Check(Canvas& canvas, int w, int h, CanvasLayers layers, float blend, const std::string& what) {
        // Writing the blend straight into the material bypasses the painter's own routines, so the
        // version is raised by hand. A render at an unchanged version would reuse the rows it
        // already has.
        canvas.HighlightAnimation()->Material()->SetFloat("_Blend", blend);
        canvas.IncrementVersion();
        const auto picture = painter.Render(canvas, {w, h}, layers);
        EXPECT_TRUE(SamePixels(*picture, Reference(canvas, w, h, layers)))
            << what << " at " << w << "x" << h << ", layers " << uint32_t(layers) << ", blend " << blend;
    }
};

std::vector<std::filesystem::path> ShippedPages() {
    std::vector<std::filesystem::path> pages;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Content::Root() / "pages"))
        if (std::filesystem::exists(entry.path() / "page.json")) pages.push_back(entry.path() / "page.json");
    // Directory iteration has no guaranteed order. Sorting makes front() the same page on every
    // run; the tests that call it need at least one page to exist.
    std::sort(pages.begin(), pages.end());
    return pages;
}

TEST_F(CompositionTest, EveryShippedPageComposesAsLayerByLayer) {
    for (const auto& file : ShippedPages()) {
        const auto page = PageData::Load(file);
        const auto canvas = PlayCanvas(page, true);
        const int w = canvas->Size().x, h = canvas->Size().y;
        Check(*canvas, w, h, CanvasLayers::PlaySetup | CanvasLayers::Mask, 0.5f, file.parent_path().filename().string());
        Check(*canvas, w, h, CanvasLayers::PreviewSetup, 1.0f, file.parent_path().filename().string());
    }
}

TEST_F(CompositionTest, LayerSetsSizesAndBlendsComposeAsLayerByLayer) {
    const auto page = PageData::Load(ShippedPages().front());
    const CanvasLayers sets[] = {CanvasLayers::PlaySetup, CanvasLayers::PreviewSetup, CanvasLayers::Color,
                                 CanvasLayers::Lines | CanvasLayers::Mask, CanvasLayers::HintHighlight,
                                 CanvasLayers::TutorialHighlight | CanvasLayers::Background, CanvasLayers::None};
    for (const bool background : {true, false}) {
        const auto canvas = PlayCanvas(page, background);
        for (const CanvasLayers layers : sets)
            for (auto [w, h] : {std::pair{canvas->Size().x, canvas->Size().y}, {256, 512}, {301, 157}, {1, 1}})
                for (const float blend : {0.0f, 0.37f, 1.0f})
                    Check(*canvas, w, h, layers, blend, background ? "opaque background" : "clear background");
    }
}

// Compositions redraw only the rows changed since the scratch texture last
// held this canvas's picture, and give the picture a fresh painter gives.
TEST_F(CompositionTest, OnlyChangedRowsAreComposedAgain) {
    const auto page = PageData::Load(ShippedPages().front());
    const auto canvas = PlayCanvas(page, true);
    const Vector2Int full = canvas->Size(), small{256, 512};
    // A new painter has no earlier picture to reuse and so composes every row. It keeps its own
    // row count, which leaves painter.LastComposedRows() valid for the checks after each call.
    auto matchesFresh = [&](Vector2Int size, const std::string& what) {
        Painter fresh(PainterShaders::Default());
        const auto ours = painter.Render(*canvas, size, canvas->Layers());
        EXPECT_TRUE(SamePixels(*ours, *fresh.Render(*canvas, size, canvas->Layers()))) << what << " at " << size.x;
    };
    // Fills the scratch textures of both sizes first, so that later renders have an earlier
    // picture to build on.
    for (const Vector2Int size : {full, small}) painter.Render(*canvas, size, canvas->Layers());

    painter.Render(*canvas, full, canvas->Layers());
    EXPECT_EQ(painter.LastComposedRows(), 0) << "an idle frame composes nothing";

    // A reveal step of a small region: the rows of its box.
    auto boxOf = [&](const Blob& b) { return canvas->Regions().BoundsOf(engine::gfx::ColorMatcher(b.MaskColor(), 0.01f)); };
    const Blob* smallest = nullptr;
    // Picks the blob whose box has the fewest rows. Empty boxes are passed over, since their
    // height would win and there would be nothing to reveal.
    for (const auto& g : page->Palette())
        for (const auto& b : g.Blobs())
            if (!boxOf(b).Empty() && (!smallest || boxOf(b).Height() < boxOf(*smallest).Height())) smallest = &b;
    const Blob& blob = *smallest;
    const auto reveal = painter.PaintBlob(*canvas, blob.MaskColor(), blob.CenterPosition(), 1.0f);
    reveal->MoveNext();
    // Lets 0.4 seconds of the one-second reveal pass between the two steps, so the second one
    // draws a partly revealed blob.
    world.RunFor(0.4);
    reveal->MoveNext();
    const auto box = boxOf(blob);
    // The box has to be clearly smaller than the picture, or the row count could not tell a
    // partial composition from a full one.
    ASSERT_LT(box.Height(), full.y / 2);
    matchesFresh(full, "after a reveal step");
    EXPECT_EQ(painter.LastComposedRows(), box.Height());
    matchesFresh(small, "after a reveal step, scaled");
    // Each size tracks its own state, so the render at full size has not brought this one up to
    // date. Scaling makes the exact number of rows less obvious, so only its limits are checked.
    EXPECT_LT(painter.LastComposedRows(), small.y);
    EXPECT_GT(painter.LastComposedRows(), 0);

    // A new highlight swaps the textures: all of it; then each fade step only
    // the rows where either highlight marks something.
    const auto fade = painter.HighlightBlob(*canvas, page->Palette()[2].BlobColors(), 1.0f);
    matchesFresh(full, "after a new highlight");
    EXPECT_EQ(painter.LastComposedRows(), full.y);
    fade->MoveNext();
    world.RunFor(0.3);
    fade->MoveNext();
    matchesFresh(full, "during the fade");
    // A fade step changes pixels under the outgoing highlight as well as the incoming one, hence
    // the union of both bounds.
    const auto marked = canvas->HighlightBounds().Union(canvas->PrevHighlightBounds());
    EXPECT_EQ(painter.LastComposedRows(), marked.Height());

    // Other layers, or a change made outside the brushes, compose the whole picture.
    painter.Render(*canvas, full, CanvasLayers::PreviewSetup);
    EXPECT_EQ(painter.LastComposedRows(), full.y);
    // Going back to the canvas's own layers is a full composition again, because the scratch
    // texture now holds the preview picture.
    painter.Render(*canvas, full, canvas->Layers());
    EXPECT_EQ(painter.LastComposedRows(), full.y);
    // One pixel is written directly into the texture. The raised version says that something
    // changed but not where, so no rows can be kept.
    canvas->ColorTexture()->Row(3)[3] = Color32{1, 2, 3, 255};
    canvas->IncrementVersion();
    matchesFresh(full, "after a change by hand");
    EXPECT_EQ(painter.LastComposedRows(), full.y);
    // A canvas made where another was also starts afresh.
    const auto other = PlayCanvas(page, false);
    // Size and layers equal those of the last render, so only the different canvas can be the
    // reason for composing everything.
    painter.Render(*other, full, other->Layers());
    EXPECT_EQ(painter.LastComposedRows(), full.y);
}

}  // namespace
