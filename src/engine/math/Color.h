/*
 * Holds a color as a plain value and does its arithmetic channel by channel, alpha included,
 * without clamping any result.
 */
#pragma once
#include <cstdint>
#include <iosfwd>

namespace engine {

// A linear RGBA color with float channels in 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }

    // Sums can leave 0..1: White() + White() has 2 in every channel, alpha too.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Compares the floats exactly, so colors that differ only by rounding are unequal.
    constexpr bool operator==(const Color&) const = default;

    // Blends through the operators above, so alpha moves too: Clear() to White() at t = 0.25 gives
    // 0.25 in every channel.
    static Color Lerp(Color x, Color y, float t) {
        // Without this clamp, a t outside 0..1 would extrapolate past x or y.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return x + (y - x) * t;
    }
    // From 8-bit channels.
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        // Dividing by 255 rather than 256 makes a full byte exactly 1.0.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

std::ostream& operator<<(std::ostream& os, const Color& c);

}  // namespace engine
