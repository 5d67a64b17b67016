#pragma once
// An app version: major.minor.patch, ordered field by field.
#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace game::progress {

struct VersionCode {
    int32_t Major = 0;
    int32_t Minor = 0;
    int32_t Patch = 0;

    static constexpr VersionCode None() { return {}; }
    static constexpr VersionCode For(int32_t major, int32_t minor, int32_t patch) { return {major, minor, patch}; }
    // The first three parts between dots, each read as a decimal integer (0 when
    // missing or unreadable); further parts are ignored.
    static VersionCode Parse(std::string_view text);

    std::string ToString() const;  // "1.1.5"
    int32_t GetHashCode() const;
    constexpr auto operator<=>(const VersionCode&) const = default;
};

}  // namespace game::progress

template <>
struct std::hash<game::progress::VersionCode> {
    size_t operator()(const game::progress::VersionCode& v) const noexcept { return static_cast<size_t>(v.GetHashCode()); }
};
