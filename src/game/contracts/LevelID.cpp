/*
 * Hashing, ordering and text form of a level identifier, built from its story and index.
 */
#include "game/contracts/LevelID.h"

namespace game::app {

int32_t LevelID::GetHashCode() const {
    // Unsigned arithmetic makes overflow wrap instead of being undefined; story 1, index 5 gives
    // 397 xor 5 = 392.
    uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(story_)) * 397u;
    return static_cast<int32_t>(h ^ static_cast<uint32_t>(index_));
}

int LevelID::CompareTo(const LevelID& other) const {
    if (story_ != other.story_) return 0;
    return index_ < other.index_ ? -1 : (index_ > other.index_ ? 1 : 0);
}

std::string LevelID::ToString() const { return app::ToString(story_) + ":" + std::to_string(index_); }

}  // namespace game::app
