/*
 * Answers format questions for the CPU renderer from fixed rules, with no device to query.
 */
#include "engine/gfx/GraphicsFormat.h"

namespace engine::gfx {

std::string_view ToString(GraphicsFormat format) {
    switch (format) {
        case GraphicsFormat::None: return "None";
        case GraphicsFormat::R8G8B8A8_UNorm: return "R8G8B8A8_UNorm";
        case GraphicsFormat::B8G8R8A8_UNorm: return "B8G8R8A8_UNorm";
        case GraphicsFormat::R16G16B16A16_UNorm: return "R16G16B16A16_UNorm";
        case GraphicsFormat::R16G16B16A16_SNorm: return "R16G16B16A16_SNorm";
        case GraphicsFormat::R16G16B16A16_SFloat: return "R16G16B16A16_SFloat";
        case GraphicsFormat::R32G32B32A32_SFloat: return "R32G32B32A32_SFloat";
        case GraphicsFormat::R8G8B8_UNorm: return "R8G8B8_UNorm";
    }
    // Reached for a value cast from outside the enum.
    return "Unknown";
}

// The usage is ignored: 8-bit RGBA is supported for any combination of flags, and other formats
// for none.
bool SystemInfo::IsFormatSupported(GraphicsFormat format, FormatUsage) {
    return format == GraphicsFormat::R8G8B8A8_UNorm;
}

}  // namespace engine::gfx
