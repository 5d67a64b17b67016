#pragma once
// The outcome of a choice option; shared by both level formats and the level state.
#include <cstdint>
#include <string>

namespace game::app {

enum class OutcomeType : int32_t { Good = 0, Bad = 1, Special = 2, OneTimeSpecial = 3 };

// The member name ("Good", "Bad", "Special", "OneTimeSpecial"), or the number.
std::string ToString(OutcomeType outcome);

}  // namespace game::app
