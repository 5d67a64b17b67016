#pragma once
#include <cstdint>

namespace game::coloring {

// How a camera flight goes: in when a page opens, a jump (out half-way and
// back in) to a region, back out to the whole page when it is complete.
enum class AutopilotStyle : int32_t { Intro = 0, Jump = 1, Outro = 2 };

}  // namespace game::coloring
