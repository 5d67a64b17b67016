#pragma once
// Tests 8-bit pixels against a float color within a Euclidean RGBA tolerance,
// the rule the coloring code identifies regions by. Built once per draw so the
// per-pixel test is a few integer operations.
#include "engine/gfx/Color32.h"

#include <cstdint>

namespace engine::gfx {

class ColorMatcher {
public:
    ColorMatcher() = default;
    // Matches pixels p with distance(p / 255, color) strictly below `tolerance`.
    ColorMatcher(const Color& color, float tolerance)
        : r_(color.r * 255.0f), g_(color.g * 255.0f), b_(color.b * 255.0f), a_(color.a * 255.0f),
          limit_(tolerance * tolerance * 255.0f * 255.0f) {}

    bool Matches(Color32 p) const {
        const float dr = p.r - r_, dg = p.g - g_, db = p.b - b_, da = p.a - a_;
        return dr * dr + dg * dg + db * db + da * da < limit_;
    }

private:
    float r_ = 0, g_ = 0, b_ = 0, a_ = 0;
    float limit_ = 0;
};

// Mask pictures are flat over long runs: remembers the last pixel tested so a
// row costs one real test per run. Make one per row (it is two words).
class RunMatcher {
public:
    template <typename Test>
    bool operator()(Color32 pixel, const Test& test) {
        if (!valid_ || pixel != last_) {
            last_ = pixel;
            result_ = test(pixel);
            valid_ = true;
        }
        return result_;
    }

private:
    Color32 last_;
    bool result_ = false;
    bool valid_ = false;
};

}  // namespace engine::gfx
