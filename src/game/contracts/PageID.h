#pragma once
// An album page, named by its position in the book.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace game::album {

struct PageID {
    int32_t Index = 0;

    constexpr PageID() = default;
    constexpr explicit PageID(int32_t index) : Index(index) {}

    // The index in decimal: preference keys, analytics tags and preview file names use it.
    std::string ToString() const { return std::to_string(Index); }
    constexpr bool operator==(const PageID&) const = default;
};

}  // namespace game::album

template <>
struct std::hash<game::album::PageID> {
    size_t operator()(const game::album::PageID& id) const noexcept { return size_t(id.Index); }
};

namespace game::progress {

// Progress names album pages by the album's own identifier.
using album::PageID;

}  // namespace game::progress
