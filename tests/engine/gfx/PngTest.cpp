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

// The header's size is checked against what the caller expects before any
// pixel memory exists: 45 bytes claiming 16384 x 16384 cost nothing.
TEST(PngTest, SizesBeyondTheCallersLimitFailBeforeAllocating) {
    const std::filesystem::path damaged = std::filesystem::path(GAME_FIXTURES_DIR) / "damaged";
    auto loadError = [&](const char* file, const PngLimits& limits) {
        try {
            Png::Load(damaged / file, limits);
        } catch (const ContentException& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_THAT(loadError("png-16384x16384-header.png", PngLimits::Sprite()),
                testing::EndsWith("png-16384x16384-header.png: PNG decode: the picture is 16384x16384, larger than the "
                                  "4096x4096 (16777216 pixels) allowed here"));
    EXPECT_THAT(loadError("png-16384x16384-header.png", PngLimits::Exactly(16, 16)),
                testing::HasSubstr("the picture is 16384x16384, expected 16x16"));
    EXPECT_THAT(loadError("png-16384x16384-header.png", PngLimits::MaxPixels(1 << 20)), testing::HasSubstr("larger than"));
    EXPECT_THAT(loadError("png-truncated-18.png", PngLimits::Sprite()), testing::HasSubstr("png-truncated-18.png: PNG decode:"));

    const auto bytes = Png::Encode(Noise(40, 10, false));
    EXPECT_EQ(Png::Decode(bytes, PngLimits::Exactly(40, 10)).Width(), 40);
    EXPECT_EQ(Png::Decode(bytes, PngLimits::MaxPixels(400)).Height(), 10);
    EXPECT_THAT(DecodeError(bytes), testing::StrEq("no error"));
    EXPECT_THROW(Png::Decode(bytes, PngLimits::MaxPixels(399)), ContentException);
    EXPECT_THROW(Png::Decode(bytes, PngLimits::Exactly(10, 40)), ContentException);
}

// Rows are decoded one by one into the texture; interlaced pictures arrive in
// seven passes that each fill part of the rows.
TEST(PngTest, InterlacedPicturesDecodeRowByRow) {
    const Texture2D t = Noise(13, 7, false);
    std::vector<uint8_t> raw;
    for (int y = t.Height() - 1; y >= 0; --y)
        for (int x = 0; x < t.Width(); ++x) {
            const Color32 c = t.GetPixel32(x, y);
            raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
        }
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = 13;
    ihdr.height = 7;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    ihdr.interlace_method = SPNG_INTERLACE_ADAM7;
    spng_set_ihdr(ctx, &ihdr);
    const int rc = spng_encode_image(ctx, raw.data(), raw.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t size = 0;
    int error = 0;
    void* buffer = rc == 0 ? spng_get_png_buffer(ctx, &size, &error) : nullptr;
    spng_ctx_free(ctx);
    if (!buffer) GTEST_SKIP() << "this libspng cannot write interlaced pictures";
    std::vector<uint8_t> bytes(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + size);
    std::free(buffer);
    EXPECT_EQ(Png::Decode(bytes).GetPixels32(), t.GetPixels32());
}
