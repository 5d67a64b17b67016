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

class Png {
public:
    static std::vector<uint8_t> Encode(const Texture& texture, const PngEncodeOptions& options = {});
    // Fails with a ContentException saying what is wrong with the data.
    static Texture2D Decode(std::span<const uint8_t> bytes);

    // File helpers; errors name the path.
    static Texture2D Load(const std::filesystem::path& path);
    static void Save(const std::filesystem::path& path, const Texture& texture, const PngEncodeOptions& options = {});
};

}  // namespace engine::gfx
