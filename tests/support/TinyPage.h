#pragma once
// The 16 x 16 fixture page of tests/fixtures/coloring/tiny (see make_tiny.py):
//   region A: x < 8 (group 0); B: x >= 8, y < 8 and C: x >= 8, y >= 8 (group 1)
//   main(x, y) = (16x + 8, 16y + 8, 60 | 140 | 220), opaque
//   line: column x = 7 black at alpha 128, pixel (0, 0) opaque black
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/gfx/Color32.h"
#include "engine/gfx/Texture.h"
#include "game/coloring/engine/PageData.h"

namespace testing_support {

using engine::gfx::Color32;

constexpr int TinySize = 16;

inline std::filesystem::path FixtureRoot() { return std::filesystem::path(GAME_FIXTURES_DIR) / "coloring"; }

inline std::shared_ptr<const game::coloring::PageData> LoadTinyPage() {
    return game::coloring::PageData::Load(FixtureRoot() / "tiny" / "page.json");
}

inline char RegionAt(int x, int y) { return x < 8 ? 'A' : (y < 8 ? 'B' : 'C'); }

inline Color32 MaskOf(char region) {
    switch (region) {
        case 'A': return {248, 8, 8, 255};
        case 'B': return {8, 248, 8, 255};
        default: return {8, 8, 248, 255};
    }
}
inline engine::Color MaskColorOf(char region) { return MaskOf(region).ToColor(); }

inline Color32 MainAt(int x, int y) {
    const char r = RegionAt(x, y);
    return {uint8_t(16 * x + 8), uint8_t(16 * y + 8), uint8_t(r == 'A' ? 60 : (r == 'B' ? 140 : 220)), 255};
}

inline Color32 PixelOf(const engine::gfx::Texture& t, int x, int y) { return t.Row(y)[x]; }

// One line per row from the top, one letter per pixel: the region whose
// finished color the pixel shows, '.' for transparent, '?' for anything else.
inline std::string PaintedMap(const engine::gfx::Texture& color) {
    std::string map;
    for (int y = color.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < color.Width(); ++x) {
            const Color32 c = PixelOf(color, x, y);
            map += c == Color32{} ? '.' : (c == MainAt(x, y) ? RegionAt(x, y) : '?');
        }
        map += '\n';
    }
    return map;
}

// The map PaintedMap shows when exactly the regions in `regions` are painted.
inline std::string MapOf(std::string_view regions) {
    std::string map;
    for (int y = TinySize - 1; y >= 0; --y) {
        for (int x = 0; x < TinySize; ++x) map += regions.find(RegionAt(x, y)) != std::string_view::npos ? RegionAt(x, y) : '.';
        map += '\n';
    }
    return map;
}

}  // namespace testing_support
