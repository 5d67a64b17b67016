#pragma once
// Which star: a numbered star of a level, or an extra star named by a free
// text (level None, number 0), which goes through collection but is never stored.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "game/contracts/LevelID.h"

namespace game::collectables {

class CollectableID {
public:
    CollectableID(app::LevelID level, int32_t onLevelIndex) : level_(level), onLevelIndex_(onLevelIndex) {}
    explicit CollectableID(std::string extraPlacement) : extraPlacement_(std::move(extraPlacement)) {}

    bool IsOnLevel() const { return !(level_ == app::LevelID::None); }
    app::LevelID Level() const { return level_; }
    int32_t OnLevelIndex() const { return onLevelIndex_; }
    // Absent for a star of a level.
    std::optional<std::string> ExtraPlacement() const {
        return IsOnLevel() ? std::nullopt : std::optional<std::string>(extraPlacement_);
    }

    bool operator==(const CollectableID& other) const = default;

private:
    app::LevelID level_ = app::LevelID::None;
    int32_t onLevelIndex_ = 0;
    std::string extraPlacement_;
};

}  // namespace game::collectables
