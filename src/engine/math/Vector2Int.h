#pragma once
// A size or position in whole units (pixels, cells).
#include <compare>
#include <cstdint>

namespace engine {

struct Vector2Int {
    int32_t x = 0;
    int32_t y = 0;
    constexpr auto operator<=>(const Vector2Int&) const = default;
};

}  // namespace engine
