/*
 * Runs the page compiler from line art to saved page and book files and checks what comes out.
 * Most tests draw a small grid of black lines in memory, compile it and inspect the regions,
 * palette and pictures of the bundle. Others save and reload through a temporary folder, then
 * damage a copy in one place and look for the matching words in the validator's list or in the
 * exception. Refused pictures raise PageCompileError, while unreadable files raise
 * ContentException. The distance transform and the mask colors are also tested directly, without
 * compiling a page.
 */
#include "game/coloring/compiler/BookFile.h"
#include "game/coloring/compiler/DistanceTransform.h"
#include "game/coloring/compiler/PageCompiler.h"
#include "game/coloring/compiler/PageValidator.h"

#include "engine/gfx/Png.h"
#include "engine/json/JsonRead.h"
#include "support/LineArt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

using namespace game::coloring::compiler;
using engine::Color;
using engine::gfx::Color32;
using engine::gfx::Texture2D;
using testing::HasSubstr;

namespace {

const Color32 White{255, 255, 255, 255};
const Color32 Black{0, 0, 0, 255};

// Line art of `cols` x `rows` cells, `cell` pixels each, separated (and framed)
// by black lines `thick` pixels wide.
Texture2D Grid(int cols, int rows, int cell, int thick = 2) {
    // Each side measures count * (cell + thick) + thick pixels, so a 2 x 2 grid of 10-pixel cells
    // with 2-pixel lines is 26 x 26. Several expected positions and messages below depend on this.
    return testing_support::GridLineArt(cols, rows, cell, thick, White, Black);
}

// The cell (col, row) of a Grid, row 0 at the bottom, painted in `color`.
void FillCell(Texture2D& t, int col, int row, int cell, Color32 color, int thick = 2) {
    // Cell and thick must be those the grid was drawn with. For cell 8 and thick 2, column 1
    // starts at x = 2 + 1 * 10 = 12, and the lines around it are left alone.
    for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) t.SetPixel32(thick + col * (cell + thick) + x, thick + row * (cell + thick) + y, color);
}

// Straight-line distance over all four channels in 0 to 1 units, alpha included; one 8-bit step in
// one channel is about 0.0039.
float Distance(const Color& a, const Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b) + (a.a - b.a) * (a.a - b.a));
}

// Returns the message so that callers can match parts of it. A compile that succeeds gives "no
// error", which then shows up in the failed match; exceptions of other types pass through and fail
// the test.
std::string CompileError(const Texture2D& lines, const Texture2D* reference = nullptr) {
    try {
        PageCompiler::Compile(lines, reference, {});
    } catch (const PageCompileError& e) {
        return e.what();
    }
    return "no error";
}

// A scratch folder that lives as long as its test. The destructor also runs when an ASSERT returns
// early, so nothing is left behind.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // The process id and a random number keep tests that run at the same time out of each
        // other's folders.
        path = std::filesystem::temp_directory_path() /
               ("page_compiler_test_" + std::to_string(::getpid()) + "_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

// GAME_FIXTURES_DIR is a macro that the build must define as a string literal.
std::filesystem::path Fixture(const char* name) { return std::filesystem::path(GAME_FIXTURES_DIR) / "pages" / name; }

}  // namespace

TEST(PageCompilerTest, GridCellsBecomeRegionsWithDistinctColorsAndInteriorCenters) {
    const int cell = 10;
    const Texture2D lines = Grid(3, 2, cell);
    CompileReport report;
    // The area limit is set by hand instead of left at 0, which means automatic.
    const PageBundle page = PageCompiler::Compile(lines, nullptr, {.minArea = 4}, &report);

    EXPECT_EQ(report.regionsFound, 6);
    EXPECT_EQ(report.regionsMerged, 0);
    ASSERT_EQ(page.asset.BlobCount(), 6);
    EXPECT_TRUE(PageValidator::Validate(page).empty());

    // Compares every pair across all groups, since regions are told apart by mask color alone,
    // whatever their palette group.
    const auto colors = page.asset.AllBlobColors();
    for (size_t i = 0; i < colors.size(); ++i)
        for (size_t j = i + 1; j < colors.size(); ++j) EXPECT_GE(Distance(colors[i], colors[j]), PageValidator::MinMaskDistance);

    // The picture is 38 x 26. Centres are stored as fractions of width and height, so they are
    // scaled back to pixels before the checks.
    const float w = float(lines.Width()), h = float(lines.Height());
    for (const auto& group : page.asset.palette)
        for (const auto& blob : group.blobs) {
            // The most interior point of a 10 x 10 cell is one of its four middle pixels.
            const float px = blob.centerPosition.x * w - 2, py = blob.centerPosition.y * h - 2;
            // With the 2-pixel frame taken off, cells repeat every 12 pixels and the remainder is
            // the place inside the cell. A centre at x = 18.5 gives 16.5, then 4.5. An even cell
            // has no middle pixel, so 4.5 and 5.5 both count as 5 within 0.6.
            const float inCellX = std::fmod(px, float(cell + 2)), inCellY = std::fmod(py, float(cell + 2));
            EXPECT_NEAR(inCellX, cell / 2.0f, 0.6f);
            EXPECT_NEAR(inCellY, cell / 2.0f, 0.6f);
            EXPECT_EQ(page.mask.GetPixel32(int(px + 2), int(py + 2)), Color32::FromColor(blob.maskColor));
            // Remoteness is stored as a fraction of the longer side: 5 / 38, about 0.132.
            EXPECT_NEAR(blob.centerPositionRemoteness * std::max(w, h), 5.0f, 0.01f);  // 5 px to the nearest line
            // Each cell owns its 100 pixels plus a share of the soft line edge (none: these lines are hard).
            EXPECT_NEAR(blob.areaSize * w * h, float(cell * cell), 0.01f);
        }
    // Lines are no region, and are drawn opaque in the line picture.
    EXPECT_EQ(page.mask.GetPixel32(0, 0), Color32::FromColor(NoRegionMaskColor));
    // Pixel (0, 0) lies on the frame and (5, 5) in the first cell, which spans 2 to 11 both ways.
    EXPECT_EQ(page.line.GetPixel32(0, 0).a, 255);
    EXPECT_EQ(page.line.GetPixel32(5, 5).a, 0);
}

TEST(PageCompilerTest, CommittedRingsFixtureHasFourRegions) {
    const Texture2D rings = engine::gfx::Png::Load(Fixture("rings-48.png"));
    CompileReport report;
    const PageBundle page = PageCompiler::Compile(rings, nullptr, {.minArea = 4}, &report);
    EXPECT_EQ(page.asset.BlobCount(), 4);
    // The inner disc's center is the picture's center.
    bool foundDisc = false;
    // The tolerance of 0.03 is about one and a half pixels on a 48-pixel picture.
    for (const auto& g : page.asset.palette)
        for (const auto& b : g.blobs)
            if (std::abs(b.centerPosition.x - 0.5f) < 0.03f && std::abs(b.centerPosition.y - 0.5f) < 0.03f) foundDisc = true;
    EXPECT_TRUE(foundDisc);
    // Neighbouring regions get different palette colors without a reference.
    EXPECT_GE(page.asset.palette.size(), 2u);
}

TEST(PageCompilerTest, TinyRegionsJoinTheirNeighbour) {
    const int cell = 12;
    Texture2D lines = Grid(2, 1, cell, 4);
    // A 2 x 2 hole in the thick middle line: a region far too small to tap.
    for (int y = 7; y < 9; ++y)
        for (int x = 17; x < 19; ++x) lines.SetPixel32(x, y, White);
    CompileReport report;
    // The hole's 4 pixels are below the limit of 10, and with gap closing off it is still there to
    // be counted: three regions found, one merged, two blobs left.
    const PageBundle page = PageCompiler::Compile(lines, nullptr, {.minArea = 10, .closeGaps = 0}, &report);
    EXPECT_EQ(report.regionsFound, 3);
    EXPECT_EQ(report.regionsMerged, 1);
    EXPECT_EQ(page.asset.BlobCount(), 2);
    const Color32 speck = page.mask.GetPixel32(17, 7);
    EXPECT_NE(speck, Color32::FromColor(NoRegionMaskColor));
    // The hole is equally far from both cells, so joining either one is right; what matters is
    // that it does not stay without a region.
    EXPECT_TRUE(speck == page.mask.GetPixel32(10, 10) || speck == page.mask.GetPixel32(22, 10));
    EXPECT_TRUE(PageValidator::Validate(page).empty());
}

TEST(PageCompilerTest, ReferenceColorsFormThePaletteAndTheArtwork) {
    const int cell = 8;
    const Texture2D lines = Grid(2, 2, cell);
    Texture2D reference(lines.Width(), lines.Height(), White);
    // The two blues differ by at most 2 steps in a channel and must share a group, which gives two
    // groups of two blobs from three input colors.
    const Color32 red{200, 40, 40, 255}, blue{40, 60, 200, 255}, nearlyBlue{42, 61, 199, 255};
    FillCell(reference, 0, 0, cell, red);
    FillCell(reference, 1, 1, cell, red);
    FillCell(reference, 1, 0, cell, blue);
    FillCell(reference, 0, 1, cell, nearlyBlue);
    const PageBundle page = PageCompiler::Compile(lines, &reference, {.minArea = 4});
    ASSERT_EQ(page.asset.palette.size(), 2u);
    for (const auto& g : page.asset.palette) {
        EXPECT_EQ(g.blobs.size(), 2u);
        // The group's color has to be one of the reference colors as given; an average of the two
        // blues would fail.
        const Color32 c = Color32::FromColor(g.representingColor);
        EXPECT_TRUE(c == red || c == blue || c == nearlyBlue) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        // Top blob first.
        EXPECT_GT(g.blobs[0].centerPosition.y, g.blobs[1].centerPosition.y);
    }
    // Palette order: by hue, red before blue.
    EXPECT_EQ(Color32::FromColor(page.asset.palette[0].representingColor), red);
    // Inside regions the artwork is the reference; under lines, the nearest region's color.
    EXPECT_EQ(page.main.GetPixel32(2 + cell / 2, 2 + cell / 2), red);
    // The reference is white at this corner, so red here can only have come from the cell beside
    // it.
    EXPECT_EQ(page.main.GetPixel32(0, 0), red);
}

TEST(PageCompilerTest, GroupsOverTheHighlightLimitAreSplit) {
    // 36 cells of one color would form a single group. It is cut after 32 blobs, the other 4 go to
    // a second group, and one warning reports the total.
    const Texture2D lines = Grid(6, 6, 6);
    CompileReport report;
    Texture2D reference(lines.Width(), lines.Height(), {90, 160, 90, 255});
    const PageBundle page = PageCompiler::Compile(lines, &reference, {.minArea = 4}, &report);
    ASSERT_EQ(page.asset.palette.size(), 2u);
    EXPECT_EQ(page.asset.palette[0].blobs.size(), 32u);
    EXPECT_EQ(page.asset.palette[1].blobs.size(), 4u);
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_THAT(report.warnings[0], HasSubstr("36 regions"));
}

TEST(PageCompilerTest, BadInputIsRejectedWithAClearMessage) {
    EXPECT_THAT(CompileError(Texture2D(32, 32, White)), HasSubstr("has no lines"));
    EXPECT_THAT(CompileError(Texture2D(32, 32, Black)), HasSubstr("no light areas"));
    EXPECT_THAT(CompileError(Texture2D(32, 32, {0, 0, 0, 0})), HasSubstr("has no lines"));  // transparent: no ink
    const Texture2D lines = Grid(2, 2, 10);
    const Texture2D small(16, 20, White);
    // The grid is 2 * 12 + 2 = 26 pixels each way.
    EXPECT_THAT(CompileError(lines, &small),
                HasSubstr("the reference picture is 16x20 but the line art is 26x26; they must be the same size"));
    // Lines everywhere but 1-pixel gaps: nothing large enough to color.
    Texture2D specks(20, 20, Black);
    // Six single white pixels on the diagonal, three apart, so that no two touch and each is a
    // region of its own.
    for (int i = 2; i < 18; i += 3) specks.SetPixel32(i, i, White);
    EXPECT_THAT(CompileError(specks), HasSubstr("no region large enough"));
    // A white 3 x 3 picture has no lines either, so this also fixes the order: size is checked
    // before ink.
    EXPECT_THAT(CompileError(Texture2D(3, 3, White)), HasSubstr("at least 4x4"));
    try {
        engine::gfx::Png::Load(Fixture("not-a-png.png"));
        FAIL();
    } catch (const engine::ContentException& e) {
        EXPECT_THAT(e.what(), HasSubstr("not-a-png.png"));
        EXPECT_THAT(e.what(), HasSubstr("not a PNG file"));
    }
}

TEST(PageCompilerTest, SavedPagesLoadBackAndTheValidatorCatchesBrokenOnes) {
    TempDir dir;
    const PageBundle page = PageCompiler::Compile(Grid(3, 1, 10), nullptr, {.id = "grid", .title = "Grid", .minArea = 4});
    page.Save(dir.path / "grid");
    const PageBundle loaded = PageBundle::Load(dir.path / "grid");
    EXPECT_EQ(loaded.asset.id, "grid");
    const auto before = page.asset.AllBlobColors(), after = loaded.asset.AllBlobColors();
    ASSERT_EQ(after.size(), before.size());
    // Colors pass through JSON as numbers and may be off by rounding. The mask is compared exactly
    // below, as its pixels decide which region a point belongs to.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_LT(Distance(after[i], before[i]), 1e-5f);
    EXPECT_EQ(loaded.mask.GetPixels32(), page.mask.GetPixels32());
    EXPECT_TRUE(PageValidator::Validate(loaded).empty());

    // Each case pairs one kind of damage with words from the expected report. The lambdas capture
    // nothing, so they convert to plain function pointers. As an example, the centre (0.01, 0.01)
    // on this 38 x 14 page falls in pixel (0, 0), which is frame and not region.
    struct Case {
        const char* expected;
        void (*breakIt)(PageBundle&);
    } cases[] = {
        {"only 0.0000 apart", [](PageBundle& p) { p.asset.palette[0].blobs.push_back(p.asset.palette[0].blobs[0]); }},
        {"lies outside its region", [](PageBundle& p) { p.asset.palette[0].blobs[0].centerPosition = {0.01f, 0.01f}; }},
        {"pixels of no blob's color", [](PageBundle& p) { p.mask.SetPixel32(5, 5, {1, 2, 3, 255}); }},
        {"appears nowhere in the mask", [](PageBundle& p) { p.asset.palette[0].blobs[0].maskColor = Color(1, 1, 1, 1); }},
        {"too close to the reserved color", [](PageBundle& p) { p.asset.palette[0].blobs[0].maskColor = Color(0, 0, 0.01f, 1); }},
        {"does not match its", [](PageBundle& p) { p.asset.palette[0].blobs[0].areaSize *= 2; }},
        {"the line picture is 2x2", [](PageBundle& p) { p.line = Texture2D(2, 2); }},
        {"has no blobs", [](PageBundle& p) { p.asset.palette.push_back({}); }},
    };
    for (const auto& c : cases) {
        // Starts from a fresh copy each time, so damage does not add up. One change may cause
        // several reports, which is why the whole list is searched for the words.
        PageBundle broken = loaded;
        c.breakIt(broken);
        EXPECT_THAT(testing::PrintToString(PageValidator::Validate(broken)), HasSubstr(c.expected));
    }
}

TEST(PageCompilerTest, PageFilesWithBadFieldsNameTheProblem) {
    const PageBundle page = PageCompiler::Compile(Grid(1, 1, 10), nullptr, {.minArea = 4});
    // Going through text gives a plain json value that the cases can edit member by member.
    auto json = nlohmann::json::parse(page.asset.ToJson().dump());
    struct Case {
        const char* expected;
        void (*edit)(nlohmann::json&);
    } cases[] = {
        {"missing field 'm_palette'", [](nlohmann::json& j) { j.erase("m_palette"); }},
        {"m_blobs[0]: missing field 'm_maskColor'", [](nlohmann::json& j) { j["m_palette"][0]["m_blobs"][0].erase("m_maskColor"); }},
        {"must be a file name beside page.json", [](nlohmann::json& j) { j["m_maskTexture"] = "../../etc/passwd"; }},
        {"blobCount is 7", [](nlohmann::json& j) { j["blobCount"] = 7; }},
        {"format 2 is not supported", [](nlohmann::json& j) { j["format"] = 2; }},
    };
    // The unedited file must be accepted first; only then can an error below be put down to the
    // edit.
    EXPECT_NO_THROW(PageAsset::FromJson(json, "page.json"));
    for (const auto& c : cases) {
        auto edited = json;
        c.edit(edited);
        try {
            PageAsset::FromJson(edited, "page.json");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.expected;
        } catch (const engine::ContentException& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.expected));
        }
    }
}

TEST(PageCompilerTest, BookEntriesCarryBlobCountsAndAreChecked) {
    TempDir dir;
    // Saved under pages/a because MakeEntry is given only the content root and the id, and the
    // reference it builds points there.
    PageCompiler::Compile(Grid(2, 1, 10), nullptr, {.id = "a", .minArea = 4}).Save(dir.path / "pages" / "a");
    const BookEntry entry = BookFile::MakeEntry(dir.path, "a", 3, true);
    EXPECT_EQ(entry.assetReference, "pages/a/page.json");
    // The count comes from the saved page, not from the caller, who passes only the unlock level 3
    // and the rewarded flag.
    EXPECT_EQ(entry.blobCount, 2);
    const auto json = BookFile::ToJson({entry});
    // Compares the whole text, so the order of the members is fixed as well as their names and
    // values.
    EXPECT_EQ(json.dump(), R"({"m_pageMetas":[{"m_assetReference":"pages/a/page.json","m_blobCount":2,"m_unlockLevel":3,"m_rewarded":true}]})");
    EXPECT_TRUE(BookFile::Validate(BookFile::FromJson(nlohmann::json::parse(json.dump()), "book.json"), dir.path).empty());

    BookEntry wrongCount = entry;
    wrongCount.blobCount = 5;
    BookEntry escaping = entry;
    escaping.assetReference = "../a/page.json";
    // Three problems in one list: wrongCount and entry share a reference, which makes the
    // duplicate, while the other two reports come from the altered count and path.
    const auto problems = testing::PrintToString(BookFile::Validate({wrongCount, escaping, entry}, dir.path));
    EXPECT_THAT(problems, HasSubstr("the book says 5 blobs but the page has 2"));
    EXPECT_THAT(problems, HasSubstr("leaves the content folder"));
    EXPECT_THAT(problems, HasSubstr("listed twice"));
}

// The compiler's readers take the same checked numbers as the game's.
TEST(PageCompilerTest, DamagedPageAndBookFilesNameTheMember) {
    const std::filesystem::path damaged = std::filesystem::path(GAME_FIXTURES_DIR) / "damaged";
    TempDir dir;
    // Load takes a folder and expects this file name in it. No pictures are copied, so the bad
    // width has to be refused before any picture is opened.
    std::filesystem::copy_file(damaged / "compiler-page-width-1e10.json", dir.path / "page.json");
    // Runs any reader and hands back its message, so page and book files can be checked the same
    // way.
    auto message = [](auto&& read) {
        try {
            read();
        } catch (const engine::ContentException& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_THAT(message([&] { PageBundle::Load(dir.path); }),
                HasSubstr("page.json: 'width' must be an integer from 1 to 4096, not 10000000000.0"));
    const auto book = damaged / "compiler-book-blobcount-1e10.json";
    EXPECT_THAT(message([&] { BookFile::FromJson(engine::JsonRead::ParseFile(book, "book.json"), "book.json"); }),
                HasSubstr("book.json: m_pageMetas[0]: 'm_blobCount' must be an integer from 0 to 2147483647, not 10000000000.0"));
}

TEST(PageCompilerTest, DistanceTransformIsExact) {
    std::mt19937 rng(3);
    const int w = 23, h = 17;
    std::vector<uint8_t> feature(size_t(w * h));
    // The fixed seed gives the same picture on each run, with roughly one pixel in nine marked as
    // a feature.
    for (auto& f : feature) f = rng() % 9 == 0;
    const auto d2 = SquaredDistanceToFeatures(feature, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Brute force, the picture's frame counting as feature.
            float best = float(std::min({x + 1, y + 1, w - x, h - y}));
            // The frame lies just outside the picture, so pixel x = 0 is 1 away from it. No pixel
            // here is more than 9 from the frame, which keeps the squares at 81 or below; floats
            // hold such whole numbers exactly, so the results can be compared for equality.
            best *= best;
            for (int fy = 0; fy < h; ++fy)
                for (int fx = 0; fx < w; ++fx)
                    if (feature[size_t(fy * w + fx)]) best = std::min(best, float((fx - x) * (fx - x) + (fy - y) * (fy - y)));
            ASSERT_EQ(d2[size_t(y * w + x)], best) << x << "," << y;
        }
}

TEST(PageCompilerTest, MaskColorsAreFarApartAndFarFromReservedColors) {
    float closest = 10;
    std::vector<Color> colors;
    for (int k = 0; k < PageCompiler::MaxRegions; ++k) colors.push_back(PageCompiler::MaskColor(k).ToColor());
    // The work grows with the square of the count, so every seventh color is measured against all
    // later ones.
    for (size_t i = 0; i < colors.size(); i += 7)
        for (size_t j = i + 1; j < colors.size(); ++j) closest = std::min(closest, Distance(colors[i], colors[j]));
    // Sixteen 8-bit steps, about 0.063, less a little for float rounding.
    EXPECT_GE(closest, 16 / 255.0f - 1e-6f);
    for (const auto& c : colors) EXPECT_GE(Distance(c, NoRegionMaskColor), PageValidator::MinMaskDistance);
}
