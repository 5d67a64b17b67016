#pragma once
// A reference to an asset by key: a path under content/ ("sprites/star.png") or
// a stable id that the content maps to a path. Scene data sets these as strings.
#include <string>

namespace engine {

struct AssetKey {
    std::string key;

    AssetKey() = default;
    AssetKey(std::string k) : key(std::move(k)) {}  // NOLINT: implicit from text
    AssetKey(const char* k) : key(k) {}             // NOLINT
    bool Empty() const { return key.empty(); }
    bool operator==(const AssetKey&) const = default;
};

}  // namespace engine
