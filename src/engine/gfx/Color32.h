#pragma once
// 8-bit RGBA, the pixel type of every texture. Channels are straight (not
// premultiplied) alpha, as PNG stores them.
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <bit>

namespace engine::gfx {

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr bool operator==(const Color32&) const = default;

    // Rounds each channel to the nearest 8-bit value, clamped to 0..1.
    static Color32 FromColor(const Color& c) {
        return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    }
    constexpr Color ToColor() const { return Color::FromBytes(r, g, b, a); }

    // Packed as memory order r, g, b, a (little-endian 0xAABBGGRR).
    constexpr uint32_t Packed() const {
        return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16) | (uint32_t(a) << 24);
    }

    static uint8_t ToByte(float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return static_cast<uint8_t>(std::lround(v * 255.0f));
    }
};
static_assert(sizeof(Color32) == 4);

// Straight-alpha "source over destination" (Porter-Duff over), exact to 8 bits.
inline Color32 BlendOver(Color32 src, Color32 dst) {
    if (src.a == 255 || dst.a == 0) return src;
    if (src.a == 0) return dst;
    if (dst.a == 255) {
        // Opaque target: the common case (a background under everything).
        const uint32_t sa = src.a, ia = 255 - sa;
        auto mix = [&](uint8_t s, uint8_t d) { return uint8_t((s * sa + d * ia + 127) / 255); };
        return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), 255};
    }
    const float sa = src.a / 255.0f;
    const float da = dst.a / 255.0f * (1.0f - sa);
    const float oa = sa + da;
    auto mix = [&](uint8_t s, uint8_t d) { return uint8_t(std::lround((s * sa + d * da) / oa)); };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), uint8_t(std::lround(oa * 255.0f))};
}

// Linear interpolation of two 8-bit colors by t in 0..256 (fixed point):
// two channels per multiply, red/blue and green/alpha.
inline Color32 Lerp256(Color32 x, Color32 y, uint32_t t) {
    const uint32_t a = std::bit_cast<uint32_t>(x), b = std::bit_cast<uint32_t>(y);
    const uint32_t it = 256 - t;
    const uint32_t rb = (((a & 0x00FF00FFu) * it + (b & 0x00FF00FFu) * t) >> 8) & 0x00FF00FFu;
    const uint32_t ga = (((a >> 8) & 0x00FF00FFu) * it + ((b >> 8) & 0x00FF00FFu) * t) & 0xFF00FF00u;
    return std::bit_cast<Color32>(rb | ga);
}

}  // namespace engine::gfx
