// Line art as people bring it: grey or noisy paper, lines with small gaps,
// drawings without closed regions, regions too small to tap, huge pictures and
// bad options; and the shipped pages, which must all be tappable.
#include "game/coloring/compiler/PageCompiler.h"
#include "game/coloring/compiler/PageValidator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

using namespace game::coloring::compiler;
using engine::gfx::Color32;
using engine::gfx::Texture2D;
using testing::HasSubstr;

namespace {

const Color32 White{255, 255, 255, 255};
const Color32 Black{0, 0, 0, 255};

// Draws only the outline, inward from the half-open rectangle, and leaves the inside as it was. A
// box from 100 to 118 with thickness 2 has 14 x 14 pixels inside.
void Box(Texture2D& t, int x0, int y0, int x1, int y1, int thick, Color32 ink = Black) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (x < x0 + thick || x >= x1 - thick || y < y0 + thick || y >= y1 - thick) t.SetPixel32(x, y, ink);
}

// A 64 x 64 frame split by a vertical line at x 30..32, with a gap of `gap` pixels in it.
Texture2D SplitFrame(int gap, Color32 paper = White) {
    // The halves span x 2 to 29 and 33 to 61. The gap starts at row 30, so a gap of 3 leaves rows
    // 30 to 32 open, and a gap of 0 leaves the line whole.
    Texture2D t(64, 64, paper);
    Box(t, 0, 0, 64, 64, 2);
    for (int y = 0; y < 64; ++y)
        if (y < 30 || y >= 30 + gap)
            for (int x = 30; x < 33; ++x) t.SetPixel32(x, y, Black);
    return t;
}

// Gives back the compile error as text, or "no error" when the options and the picture are
// accepted.
std::string Error(const Texture2D& lines, CompileOptions options) {
    try {
        PageCompiler::Compile(lines, nullptr, options);
    } catch (const PageCompileError& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(RealLineArtTest, GreyNoisyPaperBecomesTransparentNotAVeil) {
    Texture2D scan = SplitFrame(0, {228, 228, 226, 255});
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-6, 6);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            Color32 p = scan.GetPixel32(x, y);
            // Ink is left untouched, so the noise affects paper only and the lines stay pure
            // black.
            if (p == Black) continue;
            // One noise value serves all three channels, giving greys from 222 to 234. The clamp
            // keeps the sum in range before it is narrowed to 8 bits.
            const uint8_t v = uint8_t(std::clamp(p.r + noise(random), 0, 255));
            scan.SetPixel32(x, y, {v, v, v, 255});
        }
    CompileReport report;
    const PageBundle page = PageCompiler::Compile(scan, nullptr, {.minArea = 4}, &report);
    EXPECT_EQ(page.asset.BlobCount(), 2);
    int veiled = 0;
    // The window lies inside the left half, at least two pixels from the frame and three from the
    // dividing line, so a soft line edge is not counted as paper. Any alpha above 0 counts.
    for (int y = 4; y < 60; ++y)
        for (int x = 4; x < 27; ++x) veiled += page.line.GetPixel32(x, y).a > 0;
    EXPECT_EQ(veiled, 0);
    EXPECT_EQ(page.line.GetPixel32(31, 10).a, 255);  // the lines stay solid
}

TEST(RealLineArtTest, GapsUpToTheSetWidthAreClosed) {
    struct Case { int gap, closeGaps, regions; };
    // Read as gap, closing width, expected regions. A gap of 2 is closed by 2 but not by 0, 3 is
    // closed by 4, and 6 is too wide for 2, which leaves both halves as one region.
    for (const Case c : {Case{2, 2, 2}, Case{2, 0, 1}, Case{3, 4, 2}, Case{6, 2, 1}}) {
        const PageBundle page = PageCompiler::Compile(SplitFrame(c.gap), nullptr, {.minArea = 4, .closeGaps = c.closeGaps});
        EXPECT_EQ(page.asset.BlobCount(), c.regions) << "gap " << c.gap << ", closing " << c.closeGaps;
        EXPECT_TRUE(PageValidator::Validate(page).empty());
        // Pixels 29 and 33 flank the line at the first row of the gap. Closing must separate the
        // two sides without taking these border pixels from their regions.
        if (c.regions == 2) {
            // Each side still owns the pixels next to the closed gap.
            EXPECT_NE(page.mask.GetPixel32(29, 30), page.mask.GetPixel32(33, 30));
            EXPECT_NE(page.mask.GetPixel32(29, 30), Color32::FromColor(NoRegionMaskColor));
        }
    }
}

TEST(RealLineArtTest, ADrawingWithoutClosedRegionsIsWarnedAbout) {
    Texture2D open(64, 64, White);
    for (int x = 8; x < 56; ++x) open.SetPixel32(x, 32, Black);  // a stroke, closing nothing
    CompileReport report;
    // The paper around the stroke still makes one region, so the compile succeeds and the warning
    // is the only sign of trouble.
    const PageBundle page = PageCompiler::Compile(open, nullptr, {.minArea = 4}, &report);
    EXPECT_EQ(page.asset.BlobCount(), 1);
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_THAT(report.warnings[0], HasSubstr("no closed region"));
}

TEST(RealLineArtTest, RegionsTooSmallToTapAtFullZoomAreMerged) {
    // The radius follows the longer side: doubling it to 2048 doubles 13.5 to 27. In proportion a
    // 64-pixel page would get about 0.84, so the result of 2 shows a lower limit.
    EXPECT_NEAR(PageCompiler::MinTapRadius(1024, 1024), 13.5f, 0.1f);
    EXPECT_NEAR(PageCompiler::MinTapRadius(2048, 1024), 27.0f, 0.1f);
    EXPECT_FLOAT_EQ(PageCompiler::MinTapRadius(64, 64), 2.0f);

    // A 1024 page in two halves, with a small box (inscribed radius 7) and a
    // larger one (radius 20) drawn in the left half.
    Texture2D lines(1024, 1024, White);
    Box(lines, 0, 0, 1024, 1024, 4);
    for (int y = 0; y < 1024; ++y)
        for (int x = 510; x < 514; ++x) lines.SetPixel32(x, y, Black);
    Box(lines, 100, 100, 118, 118, 2);  // 14 x 14 inside
    Box(lines, 300, 300, 344, 344, 2);  // 40 x 40 inside
    CompileReport report;
    // Default options leave the limits automatic. Four regions are found, the two halves and the
    // two box interiors. The radius of 7 is below 13.5, so the small box is merged, while the one
    // with radius 20 stays.
    const PageBundle page = PageCompiler::Compile(lines, nullptr, {}, &report);
    EXPECT_EQ(report.regionsFound, 4);
    EXPECT_EQ(report.regionsMerged, 1);
    EXPECT_EQ(page.asset.BlobCount(), 3);
    // Remoteness is a fraction of the longer side, so multiplying by 1024 turns it back into
    // pixels.
    for (const auto& g : page.asset.palette)
        for (const auto& b : g.blobs) EXPECT_GE(b.centerPositionRemoteness * 1024, PageCompiler::MinTapRadius(1024, 1024));
}

TEST(RealLineArtTest, BadOptionsAndHugePicturesAreRefusedClearly) {
    const Texture2D lines = SplitFrame(0);
    // Each case sets one bad field and leaves the others at their defaults, so the message can
    // only be about that field.
    struct Case { CompileOptions options; const char* message; };
    const Case cases[] = {
        {{.minArea = -5}, "--min-area -5: must be 0 (automatic) or a number of pixels"},
        {{.id = "../x"}, "--id '../x': a page id is 1 to 64 lowercase letters"},
        {{.id = ""}, "--id '': a page id"},
        {{.id = "Rose Window"}, "--id 'Rose Window'"},
        {{.id = "-x"}, "--id '-x'"},
        {{.minRadius = -1}, "--min-radius -1"},
        {{.lineThreshold = 1.5f}, "--line-threshold 1.5: must lie between 0 and 1"},
        {{.closeGaps = -1}, "--close-gaps -1: must be 0 to 32 pixels"},
        {{.closeGaps = 99}, "--close-gaps 99"},
    };
    for (const Case& c : cases) EXPECT_THAT(Error(lines, c.options), HasSubstr(c.message));
    // The counterpart to the refusals: hyphen, underscore and digit are all accepted inside an id
    // that starts with a letter.
    EXPECT_EQ(Error(lines, {.id = "rose-window_2", .minArea = 4}), "no error");

    // One pixel over the limit on one side is enough to be refused, however small the other side
    // is.
    EXPECT_THAT(Error(Texture2D(4097, 8, White), {}), HasSubstr("the line art is 4097x8; pages are at most 4096x4096"));
}

TEST(RealLineArtTest, EveryShippedRegionCanBeTapped) {
    int pages = 0;
    // The path is relative, so the test has to be started from the folder that holds content; the
    // iterator throws if the folder is not there.
    for (const auto& entry : std::filesystem::directory_iterator("content/pages")) {
        if (!entry.is_directory()) continue;
        const PageBundle page = PageBundle::Load(entry.path());
        const float minRadius = PageCompiler::MinTapRadius(page.asset.width, page.asset.height);
        const float extent = float(std::max(page.asset.width, page.asset.height));
        // Checks each region's inscribed radius in pixels, with 0.01 allowed for rounding in the
        // stored fraction.
        for (const auto& g : page.asset.palette)
            for (const auto& b : g.blobs)
                EXPECT_GE(b.centerPositionRemoteness * extent + 0.01f, minRadius)
                    << page.asset.id << ": region at " << b.centerPosition.x << ", " << b.centerPosition.y;
        ++pages;
    }
    // Without this, a folder holding no pages would pass, as the loop would check nothing.
    EXPECT_GE(pages, 10);
}
