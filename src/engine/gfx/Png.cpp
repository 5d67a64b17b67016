/*
 * Turns textures into PNG bytes and back through libspng, with file helpers around both. Encoding
 * packs the pixels into a top-first byte buffer and compresses it in one call. Decoding depends on
 * its order: signature, decoder limits, header, the caller's limits, and only then the texture,
 * filled row by row. Failing libspng codes become a ContentException, to which Load adds the path.
 */
#include "engine/gfx/Png.h"

#include "engine/base/Exceptions.h"

#include <fmt/format.h>
#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace engine::gfx {

namespace {

struct ContextDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

// Equal to the side limit in Texture.cpp, so a header that gets past libspng cannot make the
// Texture2D constructor throw for its size; raise both together.
constexpr uint32_t MaxDimension = 16384;

// Any nonzero code throws, SPNG_EOI included, so a caller for whom the end of the image is normal
// must sort that out first.
void Check(int rc, const char* what) {
    if (rc != 0) throw ContentException(fmt::format("PNG {}: {}", what, spng_strerror(rc)));
}

void CheckSize(const spng_ihdr& ihdr, const PngLimits& limits) {
    const uint32_t w = ihdr.width, h = ihdr.height;
    if (limits.exactWidth != 0 && (w != limits.exactWidth || h != limits.exactHeight))
        throw ContentException(fmt::format("PNG decode: the picture is {}x{}, expected {}x{}", w, h, limits.exactWidth,
                                           limits.exactHeight));
    // Sides and area are separate limits: under MaxPixels(1000000) a 2000x400 picture (800000
    // pixels) passes and a 2000x600 one (1200000) is refused.
    if (w > limits.maxWidth || h > limits.maxHeight || uint64_t(w) * h > limits.maxPixels)
        throw ContentException(fmt::format("PNG decode: the picture is {}x{}, larger than the {}x{} ({} pixels) allowed here",
                                           w, h, limits.maxWidth, limits.maxHeight, limits.maxPixels));
}

}  // namespace

std::vector<uint8_t> Png::Encode(const Texture& texture, const PngEncodeOptions& options) {
    const int w = texture.Width(), h = texture.Height();
    if (w == 0 || h == 0) throw ArgumentException(fmt::format("PNG encode: cannot encode an empty {}x{} picture", w, h));
    if (!texture.HasPixels()) throw InvalidOperationException("PNG encode: the texture has no pixels");

    const auto pixels = texture.Pixels();
    // A single pixel with alpha 254 is enough to keep all four channels. A row of 100 pixels takes
    // 300 bytes without alpha and 400 with it.
    const bool opaque = options.dropOpaqueAlpha &&
                        std::all_of(pixels.begin(), pixels.end(), [](Color32 c) { return c.a == 255; });
    const size_t channels = opaque ? 3 : 4;
    const size_t stride = size_t(w) * channels;
    // Files store rows top first.
    std::vector<uint8_t> raw(stride * size_t(h));
    for (int y = 0; y < h; ++y) {
        const Color32* row = texture.Row(h - 1 - y);
        uint8_t* out = raw.data() + size_t(y) * stride;
        if (opaque) {
            for (int x = 0; x < w; ++x) {
                out[3 * x] = row[x].r;
                out[3 * x + 1] = row[x].g;
                out[3 * x + 2] = row[x].b;
            }
        } else {
            std::memcpy(out, row, stride);
        }
    }

    Context ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) throw std::bad_alloc();
    Check(spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1), "encode");
    // Levels outside the range are pulled in: 12 becomes 9, and -1, zlib's sign for its default,
    // becomes 0, which stores without compressing.
    Check(spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, std::clamp(options.compressionLevel, 0, 9)), "encode");
    spng_ihdr ihdr{};
    ihdr.width = uint32_t(w);
    ihdr.height = uint32_t(h);
    ihdr.bit_depth = 8;
    ihdr.color_type = opaque ? SPNG_COLOR_TYPE_TRUECOLOR : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    Check(spng_set_ihdr(ctx.get(), &ihdr), "encode");
    Check(spng_encode_image(ctx.get(), raw.data(), raw.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE), "encode");

    size_t size = 0;
    int rc = 0;
    void* buffer = spng_get_png_buffer(ctx.get(), &size, &rc);
    Check(rc, "encode");
    // libspng hands this buffer over to the caller, to be released with free(). It gets its owner
    // before the copy, so a failed vector allocation does not leak it.
    std::unique_ptr<void, decltype(&std::free)> owned(buffer, &std::free);
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    return std::vector<uint8_t>(bytes, bytes + size);
}

Texture2D Png::Decode(std::span<const uint8_t> bytes, const PngLimits& limits) {
    static constexpr uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || !std::equal(signature, signature + 8, bytes.begin()))
        throw ContentException(fmt::format("PNG decode: not a PNG file ({} bytes without the PNG signature)", bytes.size()));

    Context ctx(spng_ctx_new(0));
    if (!ctx) throw std::bad_alloc();
    Check(spng_set_image_limits(ctx.get(), MaxDimension, MaxDimension), "decode");
    // Ancillary chunks (text, colour profiles) never need more than a few MB.
    Check(spng_set_chunk_limits(ctx.get(), bytes.size(), size_t(8) << 20), "decode");
    // libspng reads from this memory without copying it, so the bytes must stay alive until the
    // last row is decoded.
    Check(spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()), "decode");
    spng_ihdr ihdr{};
    Check(spng_get_ihdr(ctx.get(), &ihdr), "decode");
    CheckSize(ihdr, limits);
    size_t size = 0;
    Check(spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size), "decode");

    // Rows come top first (interlaced pictures too: each pass writes its
    // pixels into the row it belongs to); textures keep row 0 at the bottom.
    const int w = int(ihdr.width), h = int(ihdr.height);
    Texture2D texture(w, h);
    const size_t stride = size_t(w) * 4;
    // Progressive mode takes no output buffer; the call only prepares the row calls below.
    // SPNG_DECODE_TRNS turns a tRNS chunk into alpha values, which would otherwise be lost.
    Check(spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE), "decode");
    int rc = 0;
    do {
        spng_row_info row{};
        rc = spng_get_row_info(ctx.get(), &row);
        if (rc != 0) break;
        rc = spng_decode_row(ctx.get(), texture.Row(h - 1 - int(row.row_num)), stride);
    } while (rc == 0);
    // The loop ends only on a nonzero code. SPNG_EOI comes with the last row and means success;
    // any other code throws, and the partly filled texture is dropped.
    if (rc != SPNG_EOI) Check(rc, "decode");
    return texture;
}

Texture2D Png::Load(const std::filesystem::path& path, const PngLimits& limits) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentException(fmt::format("{}: cannot open file", path.string()));
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return Decode(bytes, limits);
    } catch (const ContentException& e) {
        throw ContentException(fmt::format("{}: {}", path.string(), e.what()));
    }
}

void Png::Save(const std::filesystem::path& path, const Texture& texture, const PngEncodeOptions& options) {
    // Encoding comes before opening, which truncates: a texture that cannot be encoded leaves an
    // existing file as it was.
    const auto bytes = Encode(texture, options);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw ContentException(fmt::format("{}: cannot write file", path.string()));
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw ContentException(fmt::format("{}: write failed", path.string()));
}

}  // namespace engine::gfx
