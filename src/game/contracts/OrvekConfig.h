#pragma once
// What the game hands the publishing SDK at start-up.
#include <string>

namespace game::ads {

struct OrvekConfig {
    std::string appKey;
};

}  // namespace game::ads
