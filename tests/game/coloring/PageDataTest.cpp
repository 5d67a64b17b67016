/*
 * Covers the tolerant color comparison that ties mask colors to blobs, and the loading of pages
 * from JSON and image files. The comparison tests pin down the distance rule and its adjustable
 * tolerance. The page tests check the order of blob colors, the row order of loaded images, and
 * that a broken page throws with a message naming the file and the reason. Pages are built in
 * memory, read from fixtures, or copied into a temporary folder with one key changed.
 */
#include "game/coloring/engine/PageData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/gfx/Png.h"
#include "engine/render/Sprite.h"
#include "game/coloring/engine/Utility.h"
#include "support/TempFolder.h"
#include "support/TinyPage.h"

using namespace game::coloring;
using engine::Color;
using ::testing::HasSubstr;

namespace {

TEST(ColoringUtility, CompareIsStrictEuclideanOverFourChannels) {
    struct Case {
        Color a, b;
        bool equal;
        const char* what;
    };
    // The distance is the root of the summed squared differences of r, g, b and a, and it must be
    // below 0.01, not equal to it. Small differences add up: three channels 0.006 apart give 0.006
    // * 1.732 = 0.0104 and fail, although each one alone would pass.
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, true, "identical"},
        {{0.01f, 0, 0, 1}, {0, 0, 0, 1}, false, "exactly the tolerance in one channel"},
        {{0, 0, 0.0099f, 1}, {0, 0, 0, 1}, true, "just inside in one channel"},
        {{0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.4f, 0.6f, 0.98f}, false, "alpha alone 0.02 apart"},
        {{0.5f, 0.5f, 0.5f, 1}, {0.506f, 0.506f, 0.506f, 1}, false, "0.006 per color channel, 0.0104 in all"},
        {{0.5f, 0.5f, 0.5f, 1}, {0.505f, 0.505f, 0.5f, 1}, true, "0.005 in two channels, 0.0071 in all"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utility::Compare(c.a, c.b), c.equal) << c.what;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Utility::Compare(c.b, c.a), c.equal) << c.what << " (swapped)";
    }
}

TEST(ColoringUtility, CompareWithBlobAndGroup) {
    Blob red;
    red.m_maskColor = {1, 0, 0, 1};
    Blob green;
    green.m_maskColor = {0, 1, 0, 1};
    EXPECT_TRUE(Utility::Compare(Color(0.995f, 0, 0, 1), red));
    EXPECT_FALSE(Utility::Compare(Color(0, 1, 0, 1), red));

    BlobGroup group;
    EXPECT_FALSE(Utility::Compare(Color(0, 0, 0, 0), group)) << "a group without blobs matches nothing";
    EXPECT_FALSE(Utility::Compare(Color(0, 1, 0, 1), group));
    // Green is the second blob, so the match below shows that the search goes on past the first
    // one.
    group.m_blobs = {red, green};
    EXPECT_TRUE(Utility::Compare(Color(0, 1, 0, 1), group));
    EXPECT_FALSE(Utility::Compare(Color(0, 0, 1, 1), group));
}

TEST(ColoringUtility, ToleranceIsTheStaticComparisonAccuracy) {
    ASSERT_FLOAT_EQ(Utility::ComparisonAccuracy, 0.01f);
    // The tolerance is a static shared by all tests in the process, so it has to be put back. The
    // check in between is an EXPECT, which carries on after a failure and so still reaches the
    // restoring line.
    const float saved = Utility::ComparisonAccuracy;
    Utility::ComparisonAccuracy = 0.1f;
    EXPECT_TRUE(Utility::Compare(Color(0.05f, 0, 0, 1), Color(0, 0, 0, 1)));
    Utility::ComparisonAccuracy = saved;
    EXPECT_FALSE(Utility::Compare(Color(0.05f, 0, 0, 1), Color(0, 0, 0, 1)));
}

TEST(ColoringUtility, FullTextureSpriteCoversTheTextureFromTheBottomLeft) {
    auto texture = std::make_shared<engine::gfx::Texture2D>(300, 200);
    auto sprite = Utility::CreateFullTextureSprite(texture);
    EXPECT_EQ(sprite->Texture(), texture);
    EXPECT_EQ(sprite->Rect().x, 0);
    EXPECT_EQ(sprite->Rect().y, 0);
    EXPECT_EQ(sprite->Rect().width, 300);
    EXPECT_EQ(sprite->Rect().height, 200);
    EXPECT_EQ(sprite->Pivot(), engine::Vector2(0, 0));
    // At 100 pixels per unit the 300x200 texture covers 3 by 2 units.
    EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 100.0f);
}

// Builds a page with the given number of blobs in each group. The serial number runs on across
// groups and becomes the red byte, so {3, 0, 2} gives reds 1, 2, 3, then an empty group, then 4
// and 5. Up to 255 blobs stay distinct.
PageData PageWithGroups(std::initializer_list<int> blobCounts) {
    PageData page;
    int serial = 0;
    for (int count : blobCounts) {
        BlobGroup group;
        for (int i = 0; i < count; ++i) {
            Blob blob;
            blob.m_maskColor = Color::FromBytes(uint8_t(++serial), 0, 0);
            group.m_blobs.push_back(blob);
        }
        page.m_palette.push_back(group);
    }
    return page;
}

TEST(PageData, AllBlobColorsRunGroupByGroupThenBlobByBlob) {
    EXPECT_TRUE(PageWithGroups({}).AllBlobColors().empty());

    // The empty group in the middle must neither add a color nor end the walk early.
    const PageData page = PageWithGroups({3, 0, 2});
    const auto colors = page.AllBlobColors();
    ASSERT_EQ(colors.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(colors[size_t(i)], Color::FromBytes(uint8_t(i + 1), 0, 0)) << i;
    // The last group's colors begin at index 3, after the three of the first group and none of the
    // second.
    EXPECT_EQ(page.m_palette[2].BlobColors(), std::vector<Color>(colors.begin() + 3, colors.end()));
    EXPECT_TRUE(page.m_palette[1].BlobColors().empty());
}

TEST(PageData, LoadsTheFixturePageWithBottomRowFirst) {
    const auto page = testing_support::LoadTinyPage();
    ASSERT_EQ(page->Palette().size(), 2u);
    EXPECT_EQ(page->Palette()[1].Blobs().size(), 2u);
    const auto colors = page->AllBlobColors();
    ASSERT_EQ(colors.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Utility::Compare(colors[i], testing_support::MaskColorOf("ABC"[i]))) << i;
    const Blob& c = page->Palette()[1].Blobs()[1];
    EXPECT_FLOAT_EQ(c.CenterPosition().x, 0.75f);
    EXPECT_FLOAT_EQ(c.CenterPosition().y, 0.75f);
    EXPECT_FLOAT_EQ(c.CenterPositionRemoteness(), 0.2f);
    EXPECT_FLOAT_EQ(c.AreaSize(), 0.25f);

    ASSERT_EQ(page->MainTexture()->Width(), 16);
    EXPECT_EQ(page->MainTexture()->GetPixel32(3, 12), testing_support::MainAt(3, 12));
    EXPECT_EQ(page->MaskTexture()->GetPixel32(12, 2), testing_support::MaskOf('B'));
    EXPECT_EQ(page->MaskTexture()->GetPixel32(12, 13), testing_support::MaskOf('C'));
    // The line image is opaque at the bottom left and clear at the top left, so an image loaded
    // upside down would swap these two results.
    EXPECT_EQ(page->LineTexture()->GetPixel32(0, 0).a, 255);
    EXPECT_EQ(page->LineTexture()->GetPixel32(0, 15).a, 0);
    // The tap lookup reads the mask on the CPU at normalised coordinates.
    EXPECT_TRUE(Utility::Compare(page->MaskTexture()->GetPixelBilinear(0.75f, 0.25f), colors[1]));
}

// Each damaged page is the smallest file that shows its fault (tests/fixtures/damaged).
TEST(PageData, DamagedPagesFailNamingTheFileAndTheMember) {
    const std::filesystem::path damaged = std::filesystem::path(GAME_FIXTURES_DIR) / "damaged";
    // Each file is paired with the text its error must contain. 1e400 exceeds the range of a
    // double, and 4294967297 is 2^32 + 1, which would turn into 1 if it were cut to 32 bits before
    // the range check.
    const std::pair<const char*, const char*> cases[] = {
        {"page-1e400.json", "page-1e400.json: invalid JSON: number overflow parsing '1e400'"},
        {"page-empty.json", "page-empty.json: invalid JSON at line 1, column 1"},
        {"page-width-1e10.json", "page-width-1e10.json: 'width' must be an integer from 1 to 4096, not 10000000000.0"},
        {"page-format-4294967297.json", "page-format-4294967297.json: 'format' must be an integer from 0 to 2147483647, not 4294967297"},
    };
    for (auto [file, message] : cases) {
        try {
            PageData::Load(damaged / file);
            // Reached only when Load returns normally. An exception of another type is not caught
            // here and fails the test too.
            ADD_FAILURE() << file << " was accepted";
        } catch (const engine::ContentException& e) {
            EXPECT_THAT(e.what(), HasSubstr(message));
        }
    }
}

class PageDataLoadErrors : public ::testing::Test {
protected:
    testing_support::TempFolder folder;
};

TEST_F(PageDataLoadErrors, BadPagesFailWithTheFileAndTheReason) {
    struct Case {
        const char* key;
        const char* value;
        const char* message;
    };
    // The values are JSON text, parsed before use, which is why the strings carry quotes of their
    // own. The fixture page has 3 blobs, so a blobCount of 4 contradicts its palette.
    const Case cases[] = {
        {"format", "2", "format 2 is not supported"},
        {"blobCount", "4", "blobCount is 4 but the palette has 3 blobs"},
        {"m_maskTexture", "\"../tiny/mask.png\"", "must be a plain file name"},
        {"m_lineTexture", "\"/etc/passwd\"", "must be a plain file name"},
        {"m_mainTexture", "\"absent.png\"", "absent.png"},
    };
    for (const Case& c : cases) {
        // Every case starts from an empty folder, so nothing written for the previous one can
        // affect it.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        std::ifstream in(testing_support::FixtureRoot() / "tiny" / "page.json");
        auto json = nlohmann::json::parse(in);
        json[c.key] = nlohmann::json::parse(c.value);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load opens it.
        std::ofstream(folder.Path() / "page.json") << json.dump();
        // The three images are copied unchanged, leaving the replaced key as the only difference
        // from a page that loads.
        for (const char* file : {"main.png", "mask.png", "line.png"})
            std::filesystem::copy_file(testing_support::FixtureRoot() / "tiny" / file, folder.Path() / file);
        try {
            PageData::Load(folder.Path() / "page.json");
            ADD_FAILURE() << c.key << " was accepted";
        } catch (const engine::Exception& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.key;
            // The page file must be named even when the trouble lies in an image, as with
            // absent.png.
            EXPECT_THAT(e.what(), HasSubstr("page.json")) << c.key;
        }
    }
}

}  // namespace
