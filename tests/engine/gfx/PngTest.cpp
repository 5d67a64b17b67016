#include "engine/gfx/Png.h"

#include "engine/base/Exceptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spng.h>

#include <filesystem>
#include <random>

using namespace engine;
using namespace engine::gfx;

namespace {

Texture2D Noise(int w, int h, bool opaque) {
    std::mt19937 rng(7);
    Texture2D t(w, h);
    for (auto& p : t.Pixels()) p = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), opaque ? uint8_t(255) : uint8_t(rng())};
    return t;
}

std::string DecodeError(std::vector<uint8_t> bytes) {
    try {
        Png::Decode(bytes);
    } catch (const ContentException& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(PngTest, RoundTripKeepsEveryPixel) {
    for (bool opaque : {false, true}) {
        const Texture2D t = Noise(37, 19, opaque);
        for (int level : {0, 9}) {
            const auto bytes = Png::Encode(t, {.compressionLevel = level});
            const Texture2D back = Png::Decode(bytes);
            ASSERT_EQ(back.Width(), 37);
            ASSERT_EQ(back.Height(), 19);
            EXPECT_EQ(back.GetPixels32(), t.GetPixels32()) << "opaque " << opaque << " level " << level;
        }
    }
}

TEST(PngTest, FilesStoreTheTopRowFirst) {
    Texture2D t(1, 2);
    t.SetPixel32(0, 1, {255, 0, 0, 255});  // top
    t.SetPixel32(0, 0, {0, 0, 255, 255});  // bottom
    auto bytes = Png::Encode(t, {.dropOpaqueAlpha = false});
    spng_ctx* ctx = spng_ctx_new(0);
    spng_set_png_buffer(ctx, bytes.data(), bytes.size());
    uint8_t raw[8];
    ASSERT_EQ(spng_decode_image(ctx, raw, sizeof raw, SPNG_FMT_RGBA8, 0), 0);
    spng_ctx_free(ctx);
    EXPECT_EQ(raw[0], 255);  // first row red
    EXPECT_EQ(raw[6], 255);  // second row blue
}

TEST(PngTest, BadDataFailsWithAClearMessage) {
    EXPECT_THAT(DecodeError({'h', 'e', 'l', 'l', 'o'}), testing::HasSubstr("not a PNG file"));
    auto bytes = Png::Encode(Noise(16, 16, false));
    bytes.resize(bytes.size() / 2);
    EXPECT_THAT(DecodeError(bytes), testing::StartsWith("PNG decode:"));
    EXPECT_THROW(Png::Encode(Texture2D(0, 4)), ArgumentException);
}

TEST(PngTest, SaveAndLoadNameThePathOnErrors) {
    const auto dir = std::filesystem::temp_directory_path() / ("gfx_png_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const Texture2D t = Noise(5, 3, false);
    Png::Save(dir / "a.png", t);
    EXPECT_EQ(Png::Load(dir / "a.png").GetPixels32(), t.GetPixels32());
    try {
        Png::Load(dir / "missing.png");
        FAIL();
    } catch (const ContentException& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("missing.png"));
    }
    std::filesystem::remove_all(dir);
}
