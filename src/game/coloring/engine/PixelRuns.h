#pragma once
// Filling pixels with one value a vector at a time (a fill of Color32 values
// otherwise goes byte by byte).
#include <cstddef>

#include "engine/gfx/Color32.h"

namespace game::coloring {

class PixelRuns {
public:
    // p[0..n) = c.
    static void Fill(engine::gfx::Color32* p, size_t n, engine::gfx::Color32 c);
};

}  // namespace game::coloring
