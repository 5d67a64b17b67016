// A shipped page end to end: loaded from content/, partly painted, one color
// highlighted, composed as the coloring screen stacks its layers. Set
// COLORING_SCREENSHOT_DIR to also write the picture there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/gfx/Png.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/engine/PageData.h"
#include "game/coloring/engine/Painter.h"
#include "game/coloring/engine/PainterKernels.h"

using namespace game::coloring;
using engine::gfx::BlendOver;
using engine::gfx::Color32;

namespace {

TEST(ShippedPage, PartlyPaintedPageComposesAsTheScreenShowsIt) {
    engine::World world;
    const auto page = PageData::Load(engine::Content::Root() / "pages" / "sailboat" / "page.json");
    Painter painter(PainterShaders::Default());
    CreateCanvasParameters parameters(page, CanvasLayers::PlaySetup);
    parameters.BackgroundColor = engine::Color(1, 1, 1, 1);
    const auto canvas = painter.CreateCanvas(parameters);

    // Every other color painted (restored in one batch); the first clean one highlighted.
    std::vector<engine::Color> painted;
    for (size_t g = 0; g < page->Palette().size(); g += 2)
        for (const auto& c : page->Palette()[g].BlobColors()) painted.push_back(c);
    painter.PaintBatch(*canvas, painted);
    painter.HighlightBlob(*canvas, page->Palette()[1].BlobColors(), 0.3f);
    // And one region of color 4 revealed by a tap, half way.
    const Blob& tapped = page->Palette()[3].Blobs()[0];
    const auto reveal = painter.PaintBlob(*canvas, tapped.MaskColor(), tapped.CenterPosition(), 1.0f);
    reveal->MoveNext();
    world.RunFor(0.5);
    reveal->MoveNext();

    const auto layers = CanvasLayers::Background | CanvasLayers::HintHighlight | CanvasLayers::Color | CanvasLayers::Lines;
    engine::gfx::Texture2D picture(canvas->Size().x, canvas->Size().y);
    painter.Render(*canvas, picture, layers);
    if (const char* dir = std::getenv("COLORING_SCREENSHOT_DIR"))
        engine::gfx::Png::Save(std::filesystem::path(dir) / "coloring-sailboat.png", picture);

    const Color32 white{255, 255, 255, 255};
    const int w = picture.Width(), h = picture.Height();
    for (size_t g = 0; g < page->Palette().size(); ++g)
        for (const Blob& blob : page->Palette()[g].Blobs()) {
            const int x = int(blob.CenterPosition().x * float(w)), y = int(blob.CenterPosition().y * float(h));
            const Color32 line = page->LineTexture()->GetPixel32(x, y);
            Color32 under = white;
            if (g % 2 == 0 || &blob == &tapped)
                under = page->MainTexture()->GetPixel32(x, y);
            else if (g == 1)
                under = BlendOver(PainterKernels::CheckerAt(x, y, w, h), white);
            EXPECT_EQ(picture.GetPixel32(x, y), BlendOver(line, under)) << "group " << g << " at " << x << "," << y;
        }
}

}  // namespace
