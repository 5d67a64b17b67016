#pragma once
// The alpha-blend draw over a row, pixel by pixel, as the draws have always
// done it: groups of four from the row start that are wholly transparent are
// kept, wholly opaque ones copied, the rest blended one pixel at a time. The
// vector kernels are checked against it.
#include <cstddef>
#include <vector>

#include "engine/gfx/Color32.h"

namespace testing_support {

inline void OverRow(const std::vector<engine::gfx::Color32>& src, engine::gfx::Color32* row) {
    size_t x = 0;
    for (; x + 4 <= src.size(); x += 4) {
        bool clear = true, solid = true;
        for (size_t k = x; k < x + 4; ++k) clear = clear && src[k].a == 0, solid = solid && src[k].a == 255;
        for (size_t k = x; k < x + 4; ++k)
            if (!clear) row[k] = solid ? src[k] : engine::gfx::BlendOver(src[k], row[k]);
    }
    for (; x < src.size(); ++x) row[x] = engine::gfx::BlendOver(src[x], row[x]);
}

}  // namespace testing_support
