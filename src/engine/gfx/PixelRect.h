#pragma once
// A rectangle of whole pixels, [x0, x1) x [y0, y1), in texture rows.
#include <algorithm>

namespace engine::gfx {

struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static constexpr PixelRect Of(int width, int height) { return {0, 0, width, height}; }

    constexpr bool Empty() const { return x1 <= x0 || y1 <= y0; }
    constexpr int Width() const { return Empty() ? 0 : x1 - x0; }
    constexpr int Height() const { return Empty() ? 0 : y1 - y0; }
    constexpr bool operator==(const PixelRect&) const = default;

    // The smallest rectangle holding both (an empty one adds nothing).
    constexpr PixelRect Union(const PixelRect& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    constexpr PixelRect Intersect(const PixelRect& o) const {
        const PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        return r.Empty() ? PixelRect{} : r;
    }
};

}  // namespace engine::gfx
