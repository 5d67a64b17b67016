/*
 * Checks that CanvasUIDisplay passes a canvas's textures and highlight material to the UI images
 * in a fixed order, and that the highlight image really draws through its material. The first test
 * compares pointers and the recorded order; the second captures an offscreen presenter and
 * compares pixels with a direct blit of the same material. A label probe records its call through
 * a file-level pointer, so each test points that at a local list before calling Display and clears
 * it afterwards.
 */
#include "game/coloring/engine/CanvasUIDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/present/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "game/coloring/PainterTestSupport.h"
#include "game/coloring/engine/CanvasAnimation.h"
#include "game/coloring/engine/LabelLayerDisplay.h"

using namespace game::coloring;

namespace {

// Points at the running test's local list and is null between tests. The probe writes through it
// without a check, so it must be set before Display is called.
std::vector<std::string>* order = nullptr;

// Notes, when the labels are shown, what the layers already show.
class LabelProbe : public LabelLayerDisplay {
public:
    // Both images must be assigned before Display runs, since the probe reads their textures
    // directly.
    engine::RawImage* highlight = nullptr;
    engine::RawImage* main = nullptr;
    Canvas* shown = nullptr;
    void Display(Canvas& canvas) override {
        shown = &canvas;
        // A texture that is already set means that layer was shown earlier, so one note places the
        // labels relative to both layers: "highlight set, main empty" can only arise between the
        // two.
        order->push_back(std::string("labels; highlight ") + (highlight->Texture() ? "set" : "empty") + ", main " +
                         (main->Texture() ? "set" : "empty"));
    }
};

class CanvasUIDisplayTest : public coloring_tests::PainterTest {};

TEST_F(CanvasUIDisplayTest, ShowsTheLayersOfACanvasInOrder) {
    std::vector<std::string> calls;
    order = &calls;
    auto* go = world->CreateGameObject("display");
    auto* display = go->AddComponent<CanvasUIDisplay>();
    auto* highlight = world->CreateGameObject("highlight")->AddComponent<engine::RawImage>();
    auto* main = world->CreateGameObject("main")->AddComponent<engine::RawImage>();
    auto* lines = world->CreateGameObject("lines")->AddComponent<engine::RawImage>();
    auto* labels = world->CreateGameObject("labels")->AddComponent<LabelProbe>();
    labels->highlight = highlight;
    labels->main = main;
    display->m_highlightLayer = highlight;
    display->m_mainLayer = main;
    display->m_linesLayer = lines;
    display->m_labelLayer = labels;

    auto canvas = NewCanvas();
    const auto colors = page->AllBlobColors();
    // Highlights only the first blob color and runs the fade to its end, so the canvas has a
    // highlight material to hand over.
    painter.FinishAnimation(painter.HighlightBlob(*canvas, std::span(colors).first(1), 0.5f));
    display->Display(*canvas);
    // Without this check the comparison below would also pass if both materials were null.
    ASSERT_NE(canvas->HighlightAnimation()->Material(), nullptr);
    EXPECT_EQ(highlight->Material(), canvas->HighlightAnimation()->Material());
    // The highlight image is given the page's picture as its texture; the material decides what of
    // it appears.
    EXPECT_EQ(highlight->Texture(), page->MainTexture());
    EXPECT_EQ(main->Texture(), canvas->ColorTexture());
    EXPECT_EQ(lines->Texture(), page->LineTexture());
    EXPECT_EQ(labels->shown, canvas.get());
    EXPECT_EQ(calls, (std::vector<std::string>{"labels; highlight set, main empty"}))
        << "the labels come after the highlight and before the color layer";
    order = nullptr;
}

// On screen the highlight layer is the highlight material run over the page's
// picture, not the picture itself.
TEST_F(CanvasUIDisplayTest, TheHighlightLayerShowsItsMaterialsOutput) {
    auto canvas = NewCanvas();
    const auto colors = page->AllBlobColors();
    painter.FinishAnimation(painter.HighlightBlob(*canvas, std::span(colors).first(1), 0.5f));
    const auto& art = page->MainTexture();
    auto& presenter = world->System<engine::Presenter>();
    // The screen has the size of the art, so one screen pixel corresponds to one art pixel and the
    // capture can be compared by the same coordinates.
    presenter.CreateOffscreen(art->Width(), art->Height());
    auto* ui = world->CreateGameObject("ui")->AddComponent<engine::Canvas>();
    auto* go = world->CreateGameObject("highlight");
    go->GetTransform()->SetParent(ui->GetTransform(), false);
    // The image fills its parent canvas, which makes the highlight cover the whole capture.
    go->AddComponent<engine::RectTransform>()->StretchToParent();
    auto* highlight = go->AddComponent<engine::RawImage>();
    auto* display = world->CreateGameObject("display")->AddComponent<CanvasUIDisplay>();
    display->m_highlightLayer = highlight;
    display->m_mainLayer = world->CreateGameObject("main")->AddComponent<engine::RawImage>();
    display->m_linesLayer = world->CreateGameObject("lines")->AddComponent<engine::RawImage>();
    // The probe's note is not examined in this test, but Display still calls it, so its images and
    // the list must be set here too.
    auto* labels = world->CreateGameObject("labels")->AddComponent<LabelProbe>();
    labels->highlight = highlight;
    labels->main = display->m_mainLayer.Get();
    display->m_labelLayer = labels;
    std::vector<std::string> calls;
    order = &calls;
    // Switched off so that neither image can cover the highlight in the capture.
    display->m_mainLayer->SetEnabled(false);
    display->m_linesLayer->SetEnabled(false);
    display->Display(*canvas);

    engine::gfx::RenderTexture expected(art->Width(), art->Height());
    // The expected picture is made without the UI: the same art run through the very material that
    // Display put on the image.
    engine::gfx::Graphics::Blit(*art, expected, *highlight->Material());
    const engine::gfx::Texture2D shot = presenter.Capture();
    // SDL's software rasteriser may take a neighbouring texel at 1:1, so each
    // pixel is compared with the material's output around it.
    int same = 0, differsFromArt = 0;
    const int w = art->Width(), h = art->Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const engine::gfx::Color32 got = shot.GetPixel32(x, y);
            bool match = false;
            for (int dy = -1; dy <= 1 && !match; ++dy)
                for (int dx = -1; dx <= 1 && !match; ++dx) {
                    // Clamping keeps the 3x3 search inside the picture, so border pixels compare
                    // with fewer distinct neighbours.
                    const int sx = std::clamp(x + dx, 0, w - 1), sy = std::clamp(y + dy, 0, h - 1);
                    const engine::gfx::Color32 want = expected.Row(sy)[sx];
                    // The screen is opaque: the output blended over the black background.
                    auto over = [&](uint8_t c) { return int(c) * int(want.a) / 255; };
                    // A difference of up to 2 per channel absorbs rounding in the blend. For
                    // example, a channel of 200 at alpha 128 is expected as 200 * 128 / 255 = 100,
                    // and 98 to 102 pass.
                    match = std::abs(int(got.r) - over(want.r)) <= 2 && std::abs(int(got.g) - over(want.g)) <= 2 &&
                            std::abs(int(got.b) - over(want.b)) <= 2;
                }
            same += match ? 1 : 0;
            // Counts where the material's output departs from the art at the same position. If it
            // never did, an image that ignored its material would pass as well.
            if (art->Row(y)[x] != expected.Row(y)[x]) ++differsFromArt;
        }
    EXPECT_GT(differsFromArt, 0) << "the material must change something for this test to mean anything";
    EXPECT_EQ(same, w * h);
    order = nullptr;
}

}  // namespace
