#pragma once
// A 13 x 7 page for the coloring kernels' edge cases: a background region,
// one-pixel regions in three corners, a one-pixel-wide column and a strip
// along the top edge; its main texture a gradient. Tests give it the palette
// they need. With the pixel comparison.
#include <gtest/gtest.h>

#include <memory>

#include "engine/gfx/Texture2D.h"
#include "game/coloring/engine/PageData.h"
#include "support/SamePixels.h"

namespace testing_support {

struct EdgePageColors {
    engine::gfx::Color32 background{10, 10, 10, 255}, corner1{200, 0, 0, 255}, corner2{0, 200, 0, 255},
        corner3{0, 0, 200, 255}, column{200, 200, 0, 255}, top{0, 200, 200, 255};
};

// The edge page's mask, main and line textures, with no palette yet.
inline std::shared_ptr<game::coloring::PageData> EdgePageTextures(engine::gfx::Color32 lines) {
    using engine::gfx::Texture2D;
    const int w = 13, h = 7;
    const EdgePageColors c;
    auto mask = std::make_shared<Texture2D>(w, h, c.background);
    mask->SetPixel32(0, 0, c.corner1);
    mask->SetPixel32(12, 6, c.corner2);
    mask->SetPixel32(12, 0, c.corner3);
    for (int y = 1; y < 6; ++y) mask->SetPixel32(6, y, c.column);
    for (int x = 1; x < 12; ++x) mask->SetPixel32(x, 6, c.top);
    mask->SetFilterMode(engine::gfx::FilterMode::Point);
    auto main = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) main->SetPixel32(x, y, {uint8_t(19 * x + 3), uint8_t(37 * y + 5), 77, 255});
    auto page = std::make_shared<game::coloring::PageData>();
    page->m_maskTexture = mask;
    page->m_mainTexture = main;
    page->m_lineTexture = std::make_shared<Texture2D>(w, h, lines);
    return page;
}

}  // namespace testing_support
