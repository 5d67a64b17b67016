#pragma once
// The character who died at a game over; chooses the revive screen's wording.
#include <cstdint>

namespace game::story {

enum class ReviveActor : int32_t { Tovik = 0, CaveGirl = 1 };

}  // namespace game::story
