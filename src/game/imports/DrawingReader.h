#pragma once
// Reads the player's drawing from a PNG or a JPEG file (a scan, an export, a
// photo of paper). The file's size and the picture's header are checked
// before anything is decoded, so a huge or hostile file costs nothing.
#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/gfx/Texture2D.h"

namespace game::imports {

class DrawingReader {
public:
    static constexpr uintmax_t MaxFileBytes = uintmax_t(64) << 20;
    static constexpr uint32_t MaxSide = 8192;
    static constexpr uint64_t MaxPixels = 40'000'000;  // a 40-megapixel photo
    static constexpr int MinSide = 32;

    // Row 0 at the bottom, as every texture. Fails with an ImportException
    // naming the file by `displayName` and saying what is wrong with it.
    static engine::gfx::Texture2D Read(const std::filesystem::path& file, const std::string& displayName);
    static engine::gfx::Texture2D Decode(std::span<const uint8_t> bytes, const std::string& displayName);

private:
    static engine::gfx::Texture2D DecodeJpeg(std::span<const uint8_t> bytes, const std::string& displayName);
};

}  // namespace game::imports
