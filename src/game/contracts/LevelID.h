#pragma once
// A story level: its story and its index within that story.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "game/contracts/Story.h"

namespace game::app {

class LevelID {
public:
    constexpr LevelID() = default;
    constexpr LevelID(app::Story story, int32_t index) : story_(story), index_(index) {}

    static const LevelID None;

    constexpr app::Story Story() const { return story_; }
    constexpr int32_t Index() const { return index_; }

    constexpr bool Equals(const LevelID& other) const { return story_ == other.story_ && index_ == other.index_; }
    constexpr bool operator==(const LevelID& other) const { return Equals(other); }
    // (story x 397) xor index, in 32-bit arithmetic.
    int32_t GetHashCode() const;
    // Levels of different stories are not ordered: they compare as 0.
    int CompareTo(const LevelID& other) const;
    std::string ToString() const;

private:
    app::Story story_ = app::Story::None;
    int32_t index_ = 0;
};

inline constexpr LevelID LevelID::None{};

}  // namespace game::app

template <>
struct std::hash<game::app::LevelID> {
    size_t operator()(const game::app::LevelID& id) const noexcept { return static_cast<size_t>(id.GetHashCode()); }
};
