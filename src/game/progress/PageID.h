#pragma once
// An album page: its position in the book, from 0.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace game::progress {

struct PageID {
    int32_t Index = 0;

    constexpr PageID() = default;
    constexpr explicit PageID(int32_t index) : Index(index) {}
    constexpr bool operator==(const PageID&) const = default;
    // The index in decimal: preference keys, analytics tags, preview files.
    std::string ToString() const { return std::to_string(Index); }
};

}  // namespace game::progress

template <>
struct std::hash<game::progress::PageID> {
    size_t operator()(const game::progress::PageID& id) const noexcept { return static_cast<size_t>(id.Index); }
};
