/*
 * Checks the PNG codec from two sides: pictures sent through Png::Encode and Png::Decode must come
 * back unchanged, and streams written or read directly with libspng must agree with what Png makes
 * of them. Noise supplies repeatable pixels, and DecodeError turns a failed decode into text for
 * the matchers. Comparisons with libspng have to flip the rows, because a Texture2D has y = 0 at
 * the bottom while a PNG stores the top row first. Size limits are tried on damaged fixture files
 * and on a small picture right at the edge of what is allowed.
 */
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

// The fixed seed makes two calls with the same arguments give the same picture, so failures
// repeat. An opaque picture skips the fourth draw per pixel, which shifts the random sequence:
// from the second pixel on, its colors differ from the translucent one's too.
Texture2D Noise(int w, int h, bool opaque) {
    std::mt19937 rng(7);
    Texture2D t(w, h);
    for (auto& p : t.Pixels()) p = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), opaque ? uint8_t(255) : uint8_t(rng())};
    return t;
}

// Gives the message of the ContentException, or "no error" when decoding succeeds, so one helper
// serves both outcomes. Other exception types pass through and fail the calling test.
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
    // Opaque pictures have their own encoder option, dropOpaqueAlpha, so both kinds are run: alpha
    // must come back as 255 in one and as random bytes in the other.
    for (bool opaque : {false, true}) {
        const Texture2D t = Noise(37, 19, opaque);
        // The two ends of the deflate scale, stored and smallest. Compression is lossless, so the
        // level may change the file but not a pixel.
        for (int level : {0, 9}) {
            const auto bytes = Png::Encode(t, {.compressionLevel = level});
            const Texture2D back = Png::Decode(bytes);
            // The sides differ, so swapped width and height would show here.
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
    // Keeps the alpha channel in the file although both pixels are opaque.
    auto bytes = Png::Encode(t, {.dropOpaqueAlpha = false});
    spng_ctx* ctx = spng_ctx_new(0);
    // libspng reads from this memory while decoding, so bytes has to outlive the decode.
    spng_set_png_buffer(ctx, bytes.data(), bytes.size());
    // 1 x 2 pixels at 4 bytes each: bytes 0 to 3 are the first stored row, 4 to 7 the second. Blue
    // of the second row is therefore at 4 + 2 = 6.
    uint8_t raw[8];
    ASSERT_EQ(spng_decode_image(ctx, raw, sizeof raw, SPNG_FMT_RGBA8, 0), 0);
    spng_ctx_free(ctx);
    EXPECT_EQ(raw[0], 255);  // first row red
    EXPECT_EQ(raw[6], 255);  // second row blue
}

TEST(PngTest, BadDataFailsWithAClearMessage) {
    // Five bytes are less than the 8-byte PNG signature, so this also covers input that ends
    // inside it.
    EXPECT_THAT(DecodeError({'h', 'e', 'l', 'l', 'o'}), testing::HasSubstr("not a PNG file"));
    auto bytes = Png::Encode(Noise(16, 16, false));
    // The 1024 bytes of noise hardly compress, so half the file still has a whole header and ends
    // within the pixel data.
    bytes.resize(bytes.size() / 2);
    EXPECT_THAT(DecodeError(bytes), testing::StartsWith("PNG decode:"));
    // An empty picture is the caller's mistake, not bad content, hence the other exception type.
    EXPECT_THROW(Png::Encode(Texture2D(0, 4)), ArgumentException);
}

TEST(PngTest, SaveAndLoadNameThePathOnErrors) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("gfx_png_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const Texture2D t = Noise(5, 3, false);
    Png::Save(dir / "a.png", t);
    EXPECT_EQ(Png::Load(dir / "a.png").GetPixels32(), t.GetPixels32());
    try {
        Png::Load(dir / "missing.png");
        // FAIL records the failure and returns; it is reached only if Load accepts a file that is
        // not there.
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
    // Like DecodeError, but through Png::Load and with limits, so the message also carries the
    // file's path.
    auto loadError = [&](const char* file, const PngLimits& limits) {
        try {
            Png::Load(damaged / file, limits);
        } catch (const ContentException& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // EndsWith leaves out the directory in front, which depends on the machine. The sprite limit
    // appears both as sides and as their product: 4096 * 4096 = 16777216.
    EXPECT_THAT(loadError("png-16384x16384-header.png", PngLimits::Sprite()),
                testing::EndsWith("png-16384x16384-header.png: PNG decode: the picture is 16384x16384, larger than the "
                                  "4096x4096 (16777216 pixels) allowed here"));
    // An exact limit words its error differently: it names the expected size instead of the
    // largest one.
    EXPECT_THAT(loadError("png-16384x16384-header.png", PngLimits::Exactly(16, 16)),
                testing::HasSubstr("the picture is 16384x16384, expected 16x16"));
    // 1 << 20 is 1048576 pixels; the header claims 268435456, 256 times as many.
    EXPECT_THAT(loadError("png-16384x16384-header.png", PngLimits::MaxPixels(1 << 20)), testing::HasSubstr("larger than"));
    EXPECT_THAT(loadError("png-truncated-18.png", PngLimits::Sprite()), testing::HasSubstr("png-truncated-18.png: PNG decode:"));

    const auto bytes = Png::Encode(Noise(40, 10, false));
    // 40 * 10 = 400 pixels, so a limit of 400 is inclusive and 399 is one too few. Exactly(10, 40)
    // has the same pixel count and must still fail, which shows that the sides are compared and
    // not the area.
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
    // Counts y down because libspng expects the top row first.
    for (int y = t.Height() - 1; y >= 0; --y)
        for (int x = 0; x < t.Width(); ++x) {
            const Color32 c = t.GetPixel32(x, y);
            raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
        }
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    // Lets libspng allocate the output itself; without it the encoder needs a stream to write to.
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = 13;
    ihdr.height = 7;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    ihdr.interlace_method = SPNG_INTERLACE_ADAM7;
    spng_set_ihdr(ctx, &ihdr);
    // The code is not asserted: a refusal leaves buffer null below, and the test is skipped
    // instead of failed.
    const int rc = spng_encode_image(ctx, raw.data(), raw.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t size = 0;
    int error = 0;
    // The buffer passes to the caller, so it survives spng_ctx_free and needs its own std::free.
    void* buffer = rc == 0 ? spng_get_png_buffer(ctx, &size, &error) : nullptr;
    spng_ctx_free(ctx);
    if (!buffer) GTEST_SKIP() << "this libspng cannot write interlaced pictures";
    std::vector<uint8_t> bytes(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + size);
    std::free(buffer);
    EXPECT_EQ(Png::Decode(bytes).GetPixels32(), t.GetPixels32());
}

// Every stored form decodes to what libspng's whole-picture decode gives,
// row 0 at the bottom: the row-by-row decoder must not lose, shift or
// mis-expand anything (palettes, grey, 16 bits, transparency chunks, passes).
TEST(PngTest, EveryFormDecodesLikeAWholePictureDecode) {
    // trns marks the forms that get a transparency chunk: one transparent color for RGB, a list of
    // alpha values for a palette.
    struct Form {
        const char* name;
        uint8_t colorType, bitDepth;
        bool trns;
    } forms[] = {{"RGB", SPNG_COLOR_TYPE_TRUECOLOR, 8, false},
                 {"RGB with a transparent color", SPNG_COLOR_TYPE_TRUECOLOR, 8, true},
                 {"RGB 16", SPNG_COLOR_TYPE_TRUECOLOR, 16, false},
                 {"RGBA 16", SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 16, false},
                 {"palette", SPNG_COLOR_TYPE_INDEXED, 8, false},
                 {"palette 4 bits with alpha", SPNG_COLOR_TYPE_INDEXED, 4, true},
                 {"grey", SPNG_COLOR_TYPE_GRAYSCALE, 8, false},
                 {"grey 1 bit", SPNG_COLOR_TYPE_GRAYSCALE, 1, false},
                 {"grey 16", SPNG_COLOR_TYPE_GRAYSCALE, 16, false},
                 {"grey and alpha", SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 8, false}};
    const int w = 13, h = 9;  // odd sizes: partial bytes and short interlace passes
    for (const Form& form : forms)
        for (const uint8_t interlace : {uint8_t(SPNG_INTERLACE_NONE), uint8_t(SPNG_INTERLACE_ADAM7)}) {
            SCOPED_TRACE(testing::Message() << form.name << (interlace ? ", interlaced" : ""));
            spng_ctx* enc = spng_ctx_new(SPNG_CTX_ENCODER);
            spng_set_option(enc, SPNG_ENCODE_TO_BUFFER, 1);
            spng_ihdr ihdr{};
            ihdr.width = w;
            ihdr.height = h;
            ihdr.bit_depth = form.bitDepth;
            ihdr.color_type = form.colorType;
            ihdr.interlace_method = interlace;
            spng_set_ihdr(enc, &ihdr);
            // Indexed pictures need a palette. With 16 entries, each value that 4 bits can hold is
            // a valid index.
            if (form.colorType == SPNG_COLOR_TYPE_INDEXED) {
                spng_plte plte{};
                plte.n_entries = 16;
                // The three steps differ, so mixed-up channels or entries show: entry 15 is 240,
                // 120, 75. The last byte is not the entry's alpha; that comes from the
                // transparency chunk.
                for (uint32_t i = 0; i < 16; ++i) plte.entries[i] = {uint8_t(i * 16), uint8_t(255 - i * 9), uint8_t(i * 5), 0};
                spng_set_plte(enc, &plte);
            }
            if (form.trns) {
                spng_trns trns{};
                // Entries 0 to 4 get alpha 0, 50, 100, 150 and 200. The other 11 have no value in
                // the chunk and must decode as opaque.
                trns.n_type3_entries = 5;
                for (uint32_t i = 0; i < 5; ++i) trns.type3_alpha[i] = uint8_t(i * 50);
                // These three count for RGB only, as the alpha list above counts for palettes
                // only.
                trns.red = 0x10;
                trns.green = 0x20;
                trns.blue = 0x30;
                spng_set_trns(enc, &trns);
            }
            const int channels = form.colorType == SPNG_COLOR_TYPE_TRUECOLOR         ? 3
                                 : form.colorType == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA ? 4
                                 : form.colorType == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ? 2
                                                                                     : 1;
            // Rows are packed and padded to whole bytes: 13 pixels of 4 bits are 52 bits, (52 + 7)
            // / 8 = 7 bytes; 13 pixels of 1 bit take 2 bytes.
            const size_t stride = (size_t(w) * channels * form.bitDepth + 7) / 8;
            std::vector<uint8_t> raw(stride * h);
            std::mt19937 rng(11);
            for (auto& b : raw) b = uint8_t(rng());
            // A random byte reaches 255, but the palette ends at 15.
            if (form.colorType == SPNG_COLOR_TYPE_INDEXED && form.bitDepth == 8)  // indices inside the palette
                for (auto& b : raw) b &= 0x0f;
            // Bytes 3 to 5 are the second pixel of the top row. Giving it the transparent color
            // makes sure that one pixel matches; noise would hardly ever hit it.
            if (form.trns && form.colorType == SPNG_COLOR_TYPE_TRUECOLOR) raw[3] = 0x10, raw[4] = 0x20, raw[5] = 0x30;
            const int rc = spng_encode_image(enc, raw.data(), raw.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
            ASSERT_EQ(rc, 0) << spng_strerror(rc);
            size_t size = 0;
            int error = 0;
            void* buffer = spng_get_png_buffer(enc, &size, &error);
            spng_ctx_free(enc);
            ASSERT_NE(buffer, nullptr);
            const std::vector<uint8_t> bytes(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + size);
            std::free(buffer);

            spng_ctx* dec = spng_ctx_new(0);
            spng_set_png_buffer(dec, bytes.data(), bytes.size());
            std::vector<uint8_t> whole(size_t(w) * h * 4);
            // SPNG_DECODE_TRNS turns the transparency chunk into alpha; without it the reference
            // would be opaque for the forms with trns.
            ASSERT_EQ(spng_decode_image(dec, whole.data(), whole.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS), 0);
            spng_ctx_free(dec);

            const Texture2D t = Png::Decode(bytes);
            ASSERT_EQ(t.Width(), w);
            ASSERT_EQ(t.Height(), h);
            // Counted, so a broken form gives one failure line and not up to 117.
            int wrong = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Flips the row: y = 0 reads stored row 8, which starts at byte 8 * 13 * 4 =
                    // 416.
                    const uint8_t* e = whole.data() + (size_t(h - 1 - y) * w + x) * 4;
                    const Color32 c = t.GetPixel32(x, y);
                    if (c.r != e[0] || c.g != e[1] || c.b != e[2] || c.a != e[3]) ++wrong;
                }
            EXPECT_EQ(wrong, 0);
        }
}
