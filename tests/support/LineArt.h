#pragma once
// Line art made in code for the page compiler's and the importer's tests.
#include "engine/gfx/Color32.h"
#include "engine/gfx/Texture2D.h"

namespace testing_support {

// A frame split into cols x rows cells of `cell` pixels by `ink` lines
// `thick` pixels wide, on `paper`.
inline engine::gfx::Texture2D GridLineArt(int cols, int rows, int cell, int thick, engine::gfx::Color32 paper,
                                          engine::gfx::Color32 ink) {
    const int w = cols * (cell + thick) + thick, h = rows * (cell + thick) + thick;
    engine::gfx::Texture2D t(w, h, paper);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x % (cell + thick) < thick || y % (cell + thick) < thick) t.SetPixel32(x, y, ink);
    return t;
}

}  // namespace testing_support
