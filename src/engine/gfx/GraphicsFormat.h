#pragma once
// Pixel formats a render texture can be asked for, and what the device (our
// CPU renderer) supports. Only 8-bit RGBA exists here; the other names are
// there so that format selection code can ask about them.
#include <cstdint>
#include <string_view>

namespace engine::gfx {

enum class GraphicsFormat {
    None,
    R8G8B8A8_UNorm,
    B8G8R8A8_UNorm,
    R16G16B16A16_UNorm,
    R16G16B16A16_SNorm,
    R16G16B16A16_SFloat,
    R32G32B32A32_SFloat,
    R8G8B8_UNorm,
};

enum class FormatUsage : uint32_t {
    Render = 1,
    ReadPixels = 2,
    Sample = 4,
    Blend = 8,
};
constexpr FormatUsage operator|(FormatUsage a, FormatUsage b) { return FormatUsage(uint32_t(a) | uint32_t(b)); }

std::string_view ToString(GraphicsFormat format);

class SystemInfo {
public:
    // True when `format` supports every usage in `usage`.
    static bool IsFormatSupported(GraphicsFormat format, FormatUsage usage);
    // Render textures can be copied into readable textures directly.
    static bool CanCopyRenderTextureToTexture() { return true; }
};

}  // namespace engine::gfx
