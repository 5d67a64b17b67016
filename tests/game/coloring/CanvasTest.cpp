/*
 * Exercises a canvas together with the painter that fills it: which textures a canvas gets for its
 * layers, how painting changes them, how the layers are blended into one picture, and what remains
 * once the canvas is finished. The fixture tests paint through a shared painter, then read pixels
 * back and compare them with values worked out from the fixture page or the kernels. Pictures
 * returned by Render live in scratch textures shared by size, so their pixels have to be read
 * before the next render of that size.
 */
#include "game/coloring/engine/Canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "game/coloring/engine/PainterKernels.h"
#include "support/PainterTestSupport.h"

using namespace game::coloring;
using namespace testing_support;
using engine::LogLevel;
using engine::gfx::FormatUsage;
using engine::gfx::GraphicsFormat;

namespace {

TEST(CanvasFormat, FirstCandidateSupportedForEveryUseIsTakenAndLogged) {
    const FormatUsage all = FormatUsage::Render | FormatUsage::ReadPixels | FormatUsage::Sample | FormatUsage::Blend;
    // Captures the log from here on, so both selections below are checked by the line they write
    // as well as by their result.
    engine::ScopedLogCapture cap;
    // R8G8B8A8 lacks blending, B8G8R8A8 is missing; the float formats work.
    const auto chosen = Canvas::SelectTextureFormat([&](GraphicsFormat f, FormatUsage u) {
        // All four uses must be asked for in one query. A format that supports only some of them
        // is then refused as a whole, as R8G8B8A8 is on the next line.
        EXPECT_EQ(u, all);
        if (f == GraphicsFormat::R8G8B8A8_UNorm) return false;
        return f == GraphicsFormat::R16G16B16A16_SFloat || f == GraphicsFormat::R32G32B32A32_SFloat;
    });
    EXPECT_EQ(chosen, GraphicsFormat::R16G16B16A16_SFloat);
    EXPECT_TRUE(cap->Contains(LogLevel::Info, "[Colvane] Canvas render-texture format selected: R16G16B16A16_SFloat"));

    // Emptied so that the count of one entry below belongs to the second selection alone.
    cap->Clear();
    EXPECT_EQ(Canvas::SelectTextureFormat([](GraphicsFormat, FormatUsage) { return false; }), GraphicsFormat::None);
    ASSERT_EQ(cap->Entries().size(), 1u);
    // When no candidate fits, the line is still logged, with nothing after the colon, and the
    // result is None.
    EXPECT_EQ(cap->Entries()[0].line, "[Colvane] Canvas render-texture format selected: ");

    // Our renderer: 8-bit RGBA, for every texture of the painter.
    EXPECT_EQ(Canvas::TextureFormat(), GraphicsFormat::R8G8B8A8_UNorm);
}

class CanvasTest : public PainterTest {};

TEST_F(CanvasTest, LayersDecideTheTexturesOfACanvas) {
    struct Case {
        CanvasLayers layers;
        bool color, highlight;
    };
    // Only the first set yields the highlight pair. The third shows that asking for the Mask layer
    // adds no highlight texture, while the color texture is present in all three.
    for (const Case& c : {Case{CanvasLayers::PlaySetup, true, true}, Case{CanvasLayers::PreviewSetup, true, false},
                          Case{CanvasLayers::Color | CanvasLayers::Mask, true, false}}) {
        const auto canvas = NewCanvas(c.layers);
        SCOPED_TRACE(int(c.layers));
        EXPECT_EQ(canvas->Layers(), c.layers);
        EXPECT_EQ(canvas->Page(), page);
        EXPECT_EQ(canvas->Size(), (Vector2Int{16, 16}));
        EXPECT_EQ(bool(canvas->ColorTexture()), c.color);
        EXPECT_EQ(bool(canvas->HighlightTexture()), c.highlight);
        EXPECT_EQ(bool(canvas->PrevHighlightTexture()), c.highlight);
        // The current and previous highlights must be two separate textures, because a cross-fade
        // reads both at once.
        if (c.highlight) {
            EXPECT_NE(canvas->HighlightTexture(), canvas->PrevHighlightTexture());
        }
        // Both animation objects exist from the start and count as finished, so callers can query
        // them before anything is painted. The highlight has no material until a highlight is
        // made.
        EXPECT_TRUE(canvas->ColorAnimation()->IsFinished());
        EXPECT_TRUE(canvas->HighlightAnimation()->IsFinished());
        EXPECT_FALSE(canvas->HighlightAnimation()->Material());
        EXPECT_EQ(canvas->BackgroundColor(), engine::Color::Clear());
        // Created erased: every pixel of the color layer is transparent.
        EXPECT_EQ(CountEqual(*canvas->ColorTexture(), {}), 256);
        EXPECT_EQ(canvas->Version(), 1);
    }
    // A canvas can also be made from a bare size. It then has no page, and its textures take the
    // given 40x24 instead of the page's 16x16.
    CreateCanvasParameters sized(CanvasLayers::Color, 40, 24);
    sized.BackgroundColor = engine::Color(0, 0, 1, 1);
    const auto canvas = painter.CreateCanvas(sized);
    EXPECT_EQ(canvas->Size(), (Vector2Int{40, 24}));
    EXPECT_EQ(canvas->ColorTexture()->Width(), 40);
    EXPECT_EQ(canvas->BackgroundColor(), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(canvas->Page(), nullptr);
}

TEST_F(CanvasTest, PaintCompletedCopiesThePictureAndErasePaintClearsIt) {
    const auto canvas = NewCanvas();
    painter.PaintCompleted(*canvas);
    // Creation leaves the version at 1, and each of the two painter calls here raises it by
    // exactly one.
    EXPECT_EQ(canvas->Version(), 2);
    EXPECT_EQ(PaintedMap(*canvas->ColorTexture()), MapOf("ABC"));
    painter.ErasePaint(*canvas);
    EXPECT_EQ(canvas->Version(), 3);
    EXPECT_EQ(CountEqual(*canvas->ColorTexture(), {}), 256);
}

TEST_F(CanvasTest, ChangePageKeepsTheSizeAndClearsThePaint) {
    const auto canvas = NewCanvas();
    painter.PaintCompleted(*canvas);
    // A copy has its own address, so the pointer comparison below can tell the new page from the
    // old one although their contents are equal.
    auto other = std::make_shared<PageData>(*page);
    painter.ChangePage(*canvas, other);
    EXPECT_EQ(canvas->Page(), other);
    EXPECT_EQ(canvas->Size(), (Vector2Int{16, 16}));
    EXPECT_EQ(canvas->ColorTexture()->Width(), 16);
    EXPECT_EQ(CountEqual(*canvas->ColorTexture(), {}), 256);
}

TEST_F(CanvasTest, CompositionDrawsBackgroundHighlightColorMaskLinesInThatOrder) {
    CreateCanvasParameters parameters(page, CanvasLayers::PlaySetup);
    parameters.BackgroundColor = engine::Color(1, 1, 1, 1);
    const auto canvas = painter.CreateCanvas(parameters);
    const std::vector<engine::Color> b{MaskColorOf('B')};
    // B is painted while A and C are only highlighted, so each region shows a different layer and
    // a wrong drawing order changes a known pixel.
    painter.PaintBatch(*canvas, b);
    const std::vector<engine::Color> ac{MaskColorOf('A'), MaskColorOf('C')};
    painter.HighlightBlob(*canvas, ac, 0.5f);

    const Color32 white{255, 255, 255, 255};
    const auto layers = CanvasLayers::Background | CanvasLayers::HintHighlight | CanvasLayers::Color | CanvasLayers::Lines;
    const auto picture = painter.Render(*canvas, canvas->Size(), layers);
    auto at = [&](int x, int y) { return PixelOf(*picture, x, y); };
    EXPECT_EQ(at(12, 3), MainAt(12, 3)) << "painted B: the color layer over the background";
    EXPECT_EQ(at(12, 12), engine::gfx::BlendOver(PainterKernels::CheckerAt(12, 12, 16, 16), white)) << "highlighted C";
    EXPECT_EQ(at(3, 5), engine::gfx::BlendOver(PainterKernels::CheckerAt(3, 5, 16, 16), white)) << "highlighted A";
    // Read from the inside out: the white background, then the checker pixel, then a line pixel of
    // alpha 128. BlendOver takes the upper pixel first, so swapping the arguments would test
    // another order.
    EXPECT_EQ(at(7, 9), engine::gfx::BlendOver({0, 0, 0, 128}, engine::gfx::BlendOver(PainterKernels::CheckerAt(7, 9, 16, 16), white))) << "the soft line over the highlight";
    EXPECT_EQ(at(0, 0), (Color32{0, 0, 0, 255})) << "lines on top of everything";

    // The mask layer lies over the color layer and under the lines.
    const auto masked = painter.Render(*canvas, canvas->Size(), layers | CanvasLayers::Mask);
    EXPECT_EQ(PixelOf(*masked, 12, 3), MaskOf('B'));
    EXPECT_EQ(PixelOf(*masked, 0, 0), (Color32{0, 0, 0, 255}));

    // Without the Background flag the canvas color is not used.
    const auto bare = painter.Render(*canvas, canvas->Size(), CanvasLayers::Color);
    // Pixel (3, 5) is in region A, which was highlighted but never painted, so the color layer
    // alone leaves it clear. The white BackgroundColor set above must not show through.
    EXPECT_EQ(PixelOf(*bare, 3, 5), Color32{});
    EXPECT_EQ(PixelOf(*bare, 12, 3), MainAt(12, 3));
}

TEST_F(CanvasTest, APreviewWithoutBackgroundColorComposesOverTransparentBlack) {
    const auto canvas = NewCanvas(CanvasLayers::PreviewSetup);
    painter.PaintBatch(*canvas, std::vector<engine::Color>{MaskColorOf('C')});
    const auto picture = painter.Render(*canvas, canvas->Size(), canvas->Layers());
    EXPECT_EQ(PixelOf(*picture, 3, 12), Color32{});
    EXPECT_EQ(PixelOf(*picture, 12, 12), MainAt(12, 12));
}

TEST_F(CanvasTest, CompositionsOfOneSizeShareTheScratchTexture) {
    const auto first = NewCanvas(CanvasLayers::PreviewSetup);
    const auto second = NewCanvas(CanvasLayers::PreviewSetup);
    painter.PaintCompleted(*second);

    const auto a = painter.Render(*first, {8, 8}, CanvasLayers::Color);
    // An unpainted canvas gives 8 x 8 = 64 clear pixels. This has to be counted before the next
    // render, which writes into the same texture.
    EXPECT_EQ(CountEqual(*a, {}), 64);
    const auto b = painter.Render(*second, {8, 8}, CanvasLayers::Color);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->Width(), 8);
    EXPECT_EQ(CountEqual(*a, {}), 0) << "the second composition overwrote the first";
    // Another size gets a scratch texture of its own, and that one is shared between the two
    // canvases in the same way.
    const auto c = painter.Render(*second, {4, 2}, CanvasLayers::Color);
    EXPECT_NE(c, a);
    EXPECT_EQ(painter.Render(*first, {4, 2}, CanvasLayers::Color), c);
}

TEST_F(CanvasTest, RenderCopiesIntoTheOutputAndScalesToItsSize) {
    const auto canvas = NewCanvas(CanvasLayers::PreviewSetup);
    painter.PaintCompleted(*canvas);

    engine::gfx::Texture2D same(16, 16);
    // At equal size the output must match the composed picture bit for bit, with no resampling in
    // between.
    painter.Render(*canvas, same);
    const auto picture = painter.Render(*canvas, canvas->Size(), canvas->Layers());
    EXPECT_EQ(same.GetPixels32(), std::vector<Color32>(picture->Pixels().begin(), picture->Pixels().end()));

    engine::gfx::Texture2D small(8, 4);
    // Going from 16x16 to 8x4, each output pixel stands for 2 source columns and 4 source rows.
    // The result must equal a plain ConvertTexture of the full-size picture.
    painter.Render(*canvas, small);
    engine::gfx::Texture2D expected(8, 4);
    engine::gfx::Graphics::ConvertTexture(*picture, expected);
    EXPECT_EQ(small.GetPixels32(), expected.GetPixels32());
    // Output pixel (1, 1) covers source pixels 2..3 x 4..7 of region A.
    EXPECT_EQ(small.GetPixel32(1, 1).b, 60);
    // Output pixel (6, 3) covers source pixels 12..13 x 12..15, which lie in region C.
    EXPECT_EQ(small.GetPixel32(6, 3).b, 220);
}

TEST_F(CanvasTest, FinishCanvasReleasesEverything) {
    const auto canvas = NewCanvas();
    // Holding a second reference keeps the texture object alive after the canvas lets go of it, so
    // IsCreated below can show that it was really released and not just dropped.
    const auto color = canvas->ColorTexture();
    painter.HighlightBlob(*canvas, std::vector<engine::Color>{MaskColorOf('A')}, 0.2f);
    const auto slot = painter.PaintBlob(*canvas, MaskColorOf('A'), {0.2f, 0.5f}, 1.0f);
    // Steps the routine once so that it is already under way when the canvas is finished.
    slot->MoveNext();
    painter.FinishCanvas(*canvas);
    EXPECT_EQ(canvas->Page(), nullptr);
    EXPECT_EQ(canvas->Layers(), CanvasLayers::None);
    EXPECT_FALSE(canvas->ColorTexture());
    EXPECT_FALSE(canvas->HighlightTexture());
    EXPECT_FALSE(canvas->PrevHighlightTexture());
    EXPECT_FALSE(canvas->ColorAnimation());
    EXPECT_FALSE(canvas->HighlightAnimation());
    EXPECT_FALSE(color->IsCreated());
    // A routine still held by its driver ends without drawing into the dead canvas.
    world->Tick();
    EXPECT_FALSE(slot->MoveNext());
}

}  // namespace
