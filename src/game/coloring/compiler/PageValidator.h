#pragma once
// Checks the invariants the game relies on and does not check itself.
#include "game/coloring/compiler/PageAsset.h"

#include <string>
#include <vector>

namespace game::coloring::compiler {

class PageValidator {
public:
    // The game's color tolerance plus room for 8-bit rounding and filtering of
    // both colors: any two mask colors must lie at least this far apart.
    static constexpr float MinMaskDistance = 0.02f;

    // Every problem found, as one readable line each; empty when the page is sound.
    static std::vector<std::string> Validate(const PageBundle& page);
};

}  // namespace game::coloring::compiler
