// Reveals and batches draw only the boxes of the regions they paint: the
// pixels must be those of a pass over the whole canvas, on the shipped pages
// and on edge fixtures (odd sizes, one-pixel regions, regions on the borders,
// canvases of another size than the page), and the reveal's spread must show
// for small regions as for large ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/gfx/ColorMatcher.h"
#include "engine/gfx/KernelContext.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/engine/MaskRegions.h"
#include "game/coloring/engine/Painter.h"
#include "game/coloring/engine/Utility.h"
#include "support/EdgePage.h"

using namespace game::coloring;
using engine::Color;
using engine::gfx::Color32;
using engine::gfx::PixelRect;
using engine::gfx::Texture2D;

namespace {

// Row y of `t` as a w x h target sees it.
std::vector<Color32> Sampled(const engine::gfx::Texture& t, int w, int h, int y) {
    // Reads one row in the target's coordinates. Textures already w x h are copied straight;
    // others go through ResampleRow with the same target size, so mask and artwork rows line up
    // pixel for pixel.
    std::vector<Color32> row(static_cast<size_t>(w));
    if (t.Width() == w && t.Height() == h)
        std::copy_n(t.Row(y), w, row.begin());
    else
        engine::gfx::ResampleRow(t, w, h, y, row.data());
    return row;
}

// The color layer a whole-canvas pass paints for `colors`, from clear.
Texture2D Reference(const PageData& page, int w, int h, const std::vector<Color>& colors) {
    // The slow answer that the boxed draws are measured against: it tests the mask at each canvas
    // pixel and knows nothing of regions or boxes. With no colors given, nothing matches and the
    // result stays clear.
    std::vector<engine::gfx::ColorMatcher> matchers;
    for (const Color& c : colors) matchers.emplace_back(c, Utility::ComparisonAccuracy);
    // Remembers the verdict for each packed mask value. A value new to the map starts as false and
    // is tried against the matchers once; later pixels of that value reuse the answer.
    std::map<uint32_t, bool> known;
    Texture2D out(w, h);
    for (int y = 0; y < h; ++y) {
        const auto mask = Sampled(*page.MaskTexture(), w, h, y), main = Sampled(*page.MainTexture(), w, h, y);
        for (int x = 0; x < w; ++x) {
            auto [it, added] = known.try_emplace(mask[size_t(x)].Packed(), false);
            if (added)
                for (const auto& m : matchers) it->second = it->second || m.Matches(mask[size_t(x)]);
            // The artwork pixel is copied whole, alpha included, with no blending, so a painted
            // pixel must equal the main picture exactly.
            if (it->second) out.Row(y)[x] = main[size_t(x)];
        }
    }
    return out;
}

using testing_support::SamePixels;

// The edge page with every region in one palette group, each with its centre.
std::shared_ptr<PageData> EdgePage() {
    // The size only serves to normalize the centres below, so it has to agree with the textures
    // that EdgePageTextures makes.
    const int w = 13, h = 7;
    auto page = testing_support::EdgePageTextures(Color32{0, 0, 0, 0});
    const testing_support::EdgePageColors colors;
    const Color32 background = colors.background, corner1 = colors.corner1, corner2 = colors.corner2, corner3 = colors.corner3,
                  column = colors.column, top = colors.top;
    BlobGroup group;
    const float fw = float(w), fh = float(h);
    for (auto [c, x, y] : {std::tuple{background, 2, 2}, {corner1, 0, 0}, {corner2, 12, 6}, {corner3, 12, 0},
                           {column, 6, 3}, {top, 5, 6}}) {
        Blob b;
        b.m_maskColor = c.ToColor();
        // Half a pixel is added so that the centre falls in the middle of its pixel and not on an
        // edge: pixel (6, 3) gives (6.5 / 13, 3.5 / 7), which is (0.5, 0.5).
        b.m_centerPosition = {(float(x) + 0.5f) / fw, (float(y) + 0.5f) / fh};
        group.m_blobs.push_back(b);
    }
    page->m_palette.push_back(group);
    return page;
}

// Lists the page.json of each folder that has one. Directory iteration has no fixed order, so the
// list is sorted; tests that take the front page then get the same one on every machine.
std::vector<std::filesystem::path> ShippedPages() {
    std::vector<std::filesystem::path> pages;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Content::Root() / "pages"))
        if (std::filesystem::exists(entry.path() / "page.json")) pages.push_back(entry.path() / "page.json");
    std::sort(pages.begin(), pages.end());
    return pages;
}

// Holds the clock and the painter the tests share. Members are destroyed in reverse order, so the
// world is there before the painter is built and until after it is gone.
class RegionBoundsTest : public ::testing::Test {
protected:
    engine::World world;
    Painter painter{PainterShaders::Default()};

    // Each comparison starts on a canvas of its own, so no paint from an earlier region can hide a
    // pixel that the current draw missed.
    std::shared_ptr<Canvas> NewCanvas(const std::shared_ptr<const PageData>& page, int w, int h) {
        CreateCanvasParameters p(page, CanvasLayers::PlaySetup);
        p.Width = w;
        p.Height = h;
        return painter.CreateCanvas(p);
    }

    // Batch of every color, and full reveals of a few regions (tapped a little
    // off their mask color), each against a whole-canvas pass.
    void CheckPage(const std::shared_ptr<const PageData>& page, int w, int h, const std::string& name) {
        SCOPED_TRACE(name + " at " + std::to_string(w) + "x" + std::to_string(h));
        // The same color list goes to the batch and to the reference, so a color without pixels at
        // this size leaves both unchanged.
        const auto all = page->AllBlobColors();
        const auto batch = NewCanvas(page, w, h);
        painter.PaintBatch(*batch, all);
        EXPECT_TRUE(SamePixels(*batch->ColorTexture(), Reference(*page, w, h, all)));

        std::vector<const Blob*> blobs;
        for (const auto& g : page->Palette())
            for (const auto& b : g.Blobs()) blobs.push_back(&b);
        // Samples about five regions spread over the palette. With 23 blobs the step is 4 and
        // regions 0, 4, 8, 12, 16 and 20 are tried. Below five blobs the division gives 0, which
        // would never advance the loop, hence the minimum of 1.
        const size_t step = std::max<size_t>(1, blobs.size() / 5);
        for (size_t i = 0; i < blobs.size(); i += step) {
            const auto canvas = NewCanvas(page, w, h);
            // Shifts red and green by about one 8-bit step (1 / 255 is 0.0039). Finding the box
            // must therefore use the matching tolerance, not equality with the mask value. The
            // reference gets the same shifted color.
            const Color tapped = blobs[i]->MaskColor() + Color(0.004f, -0.004f, 0.0f, 0.0f);
            painter.FinishAnimation(painter.PaintBlob(*canvas, tapped, blobs[i]->CenterPosition(), 1.0f));
            EXPECT_TRUE(SamePixels(*canvas->ColorTexture(), Reference(*page, w, h, {tapped}))) << "region " << i;
        }
    }
};

// Builds the boxes by brute force from the sampled mask and compares them with MaskRegions at the
// page's own size, at a larger and a smaller one that force resampling, and at a single pixel.
TEST_F(RegionBoundsTest, EachMaskValueBoxHoldsExactlyItsPixels) {
    const auto page = EdgePage();
    for (auto [w, h] : {std::pair{13, 7}, {27, 15}, {5, 3}, {1, 1}}) {
        const auto regions = MaskRegions::Build(page->MaskTexture().get(), w, h);
        std::map<uint32_t, PixelRect> expected;
        for (int y = 0; y < h; ++y) {
            const auto row = Sampled(*page->MaskTexture(), w, h, y);
            for (int x = 0; x < w; ++x) {
                // A value seen for the first time gets a default PixelRect, which must count as
                // empty in the union. Boxes are half open: pixels (2, 1) and (4, 1) alone give {2,
                // 1, 5, 2}.
                auto& box = expected[row[size_t(x)].Packed()];
                box = box.Union({x, y, x + 1, y + 1});
            }
        }
        // Equal counts come first. Together with the box checks below they rule out both a missing
        // value and an extra one, since an extra value would be compared with a default box.
        ASSERT_EQ(regions.Entries().size(), expected.size()) << w << "x" << h;
        for (const auto& [value, box] : regions.Entries())
            EXPECT_EQ(box, expected[value.Packed()]) << w << "x" << h << " value " << value.Packed();
    }
    EXPECT_EQ(MaskRegions::Build(nullptr, 4, 3).BoundsOf([](Color32) { return true; }), PixelRect::Of(4, 3))
        << "no mask reads as one transparent region";
}

TEST_F(RegionBoundsTest, BoxedDrawsPaintWhatAWholePassPaintsOnEdgeFixtures) {
    const auto page = EdgePage();
    for (auto [w, h] : {std::pair{13, 7}, {27, 15}, {5, 3}, {1, 1}}) CheckPage(page, w, h, "edge page");
}

TEST_F(RegionBoundsTest, BoxedDrawsPaintWhatAWholePassPaintsOnTheShippedPages) {
    const auto pages = ShippedPages();
    // Stops here when no page is found: the loop would pass without testing anything, and front()
    // on an empty vector is undefined.
    ASSERT_FALSE(pages.empty());
    for (const auto& file : pages) {
        const auto page = PageData::Load(file);
        CheckPage(page, page->MainTexture()->Width(), page->MainTexture()->Height(), file.parent_path().filename().string());
    }
    // One page also on a canvas of an odd size of its own.
    const auto page = PageData::Load(pages.front());
    // The canvas differs from the page in size, so mask and artwork are both resampled for the
    // reference.
    CheckPage(page, 301, 157, pages.front().parent_path().filename().string());
}

TEST_F(RegionBoundsTest, TheSpreadFromTheTapShowsForSmallAndLargeRegions) {
    const auto page = PageData::Load(ShippedPages().front());
    const int w = page->MainTexture()->Width(), h = page->MainTexture()->Height();
    // Counts the mask's pixels per value at the mask's own size. The later comparison with canvas
    // pixels holds only while mask and main picture are equally large.
    const auto counts = [&] {
        std::map<uint32_t, int> n;
        for (const Color32 p : page->MaskTexture()->Pixels()) ++n[p.Packed()];
        return n;
    }();
    const Blob* smallest = nullptr;
    const Blob* largest = nullptr;
    auto area = [&](const Blob* b) { return counts.at(Color32::FromColor(b->MaskColor()).Packed()); };
    for (const auto& g : page->Palette())
        for (const auto& b : g.Blobs()) {
            // Skips blobs whose color is not in the mask, because area() uses at(), which throws
            // for an unknown value.
            if (!counts.contains(Color32::FromColor(b.MaskColor()).Packed())) continue;
            if (!smallest || area(&b) < area(smallest)) smallest = &b;
            if (!largest || area(&b) > area(largest)) largest = &b;
        }
    for (const Blob* blob : {smallest, largest}) {
        SCOPED_TRACE("region of " + std::to_string(area(blob)) + " pixels");
        const auto canvas = NewCanvas(page, w, h);
        const auto slot = painter.PaintBlob(*canvas, blob->MaskColor(), blob->CenterPosition(), 1.0f);
        // Takes the first step before the clock moves, so that each sample below follows exactly
        // one tick and one step.
        slot->MoveNext();
        std::vector<int> painted;
        while (true) {
            world.Tick();
            const bool running = slot->MoveNext();
            // Counts the pixels with any alpha. The count is stored before the loop may end, so
            // the last entry shows the finished reveal.
            int n = 0;
            for (const Color32 p : canvas->ColorTexture()->Pixels()) n += p.a ? 1 : 0;
            painted.push_back(n);
            if (!running) break;
        }
        // With 40 samples the quarter and half points are entries 10 and 20, well apart from each
        // other and from the end.
        ASSERT_GE(painted.size(), 40u);
        const int whole = painted.back();
        EXPECT_EQ(whole, area(blob));
        // A quarter of the way the circle covers part of the region, not yet all of it.
        EXPECT_GT(painted[painted.size() / 4], 0);
        // Being strictly below the whole is what shows a spread: a reveal that filled its region
        // at once would pass the final count but fail here.
        EXPECT_LT(painted[painted.size() / 4], whole);
        EXPECT_LT(painted[painted.size() / 2], whole) << "the region is not filled within the first half";
    }
}

}  // namespace
