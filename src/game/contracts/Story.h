#pragma once
// The stories of the game. The values are stored ("LastPlayedStory") and come
// from the remote configuration, so they never change.
#include <cstdint>
#include <string>

namespace game::app {

enum class Story : int32_t {
    None = 0,
    TovikStory = 1,
    GirlStory = 2,
    ManiacEarlySpaceLate = 3,
    ManiacLateSpaceEarly = 4,
    ManiacEarlySpaceEarly = 5,
};

// The member name, or the number for a value outside the enumeration.
std::string ToString(Story story);

}  // namespace game::app
