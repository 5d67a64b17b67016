#pragma once
// PNG encoding and decoding (libspng). Decoded pictures are RGBA8 with row 0
// at the bottom, like every texture; files store the top row first.
#include "engine/gfx/Texture2D.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace engine::gfx {

struct PngEncodeOptions {
    // zlib level 0..9; low levels are much faster and fine for caches.
    int compressionLevel = 6;
    // Writes RGB without the alpha channel when every pixel is opaque.
    bool dropOpaqueAlpha = true;
};

// What a caller is ready to decode. The header's size is checked against it
// before anything is allocated, so a few bytes claiming 16384 x 16384 cost
// nothing; rows are then decoded straight into the texture.
struct PngLimits {
    uint32_t maxWidth = 4096;
    uint32_t maxHeight = 4096;
    uint64_t maxPixels = uint64_t(4096) * 4096;
    // When set, the picture must have exactly this size (a page's declared size).
    uint32_t exactWidth = 0;
    uint32_t exactHeight = 0;

    // A sprite or any picture of unknown size: at most 4096 x 4096.
    static PngLimits Sprite() { return {}; }
    static PngLimits Exactly(uint32_t width, uint32_t height) { return {width, height, uint64_t(width) * height, width, height}; }
    // Any shape, with at most this many pixels and 16384 on a side.
    static PngLimits MaxPixels(uint64_t pixels) { return {16384, 16384, pixels, 0, 0}; }
};

class Png {
public:
    static std::vector<uint8_t> Encode(const Texture& texture, const PngEncodeOptions& options = {});
    // Fails with a ContentException saying what is wrong with the data,
    // including a size outside `limits`.
    static Texture2D Decode(std::span<const uint8_t> bytes, const PngLimits& limits = PngLimits::Sprite());

    // File helpers; errors name the path.
    static Texture2D Load(const std::filesystem::path& path, const PngLimits& limits = PngLimits::Sprite());
    static void Save(const std::filesystem::path& path, const Texture& texture, const PngEncodeOptions& options = {});
};

}  // namespace engine::gfx
