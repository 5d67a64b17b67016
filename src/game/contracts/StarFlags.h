#pragma once
// The stars of one level as a bit set: star number n (from 1) is bit 1 << (n - 1).
#include <cstdint>

namespace game::collectables {

enum class StarFlags : int32_t { None = 0, Star1 = 1, Star2 = 2, Star3 = 4 };

constexpr StarFlags operator|(StarFlags a, StarFlags b) {
    return static_cast<StarFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr StarFlags operator&(StarFlags a, StarFlags b) {
    return static_cast<StarFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

struct StarFlagsUtility {
    // Set bits among Star1, Star2 and Star3 (0 to 3); other bits are not counted.
    static constexpr int32_t Count(StarFlags stars) {
        const int32_t bits = static_cast<int32_t>(stars);
        return (bits & 1 ? 1 : 0) + (bits & 2 ? 1 : 0) + (bits & 4 ? 1 : 0);
    }
    // The bit of star `number` (from 1); the shift is taken modulo 32, so star 0 is bit 31.
    static constexpr StarFlags Bit(int32_t number) {
        return static_cast<StarFlags>(static_cast<int32_t>(1u << (static_cast<uint32_t>(number - 1) & 31u)));
    }
};

}  // namespace game::collectables
