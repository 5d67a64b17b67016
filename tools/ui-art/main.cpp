// Draws the UI's shared sprites: a rounded rectangle made for 9-slicing, a
// check mark, a ring for radial fills, a star full and empty (outline), and the
// level-select button faces (colored: their styles swap pictures, not tints). White with soft edges, tinted by the
// images that show them. Usage:
//     ui-art [output folder]      (default: content/sprites/ui of the source tree)
// The PNGs are committed; run this again only to change them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "engine/gfx/Png.h"
#include "engine/gfx/Texture2D.h"

namespace {

using engine::gfx::Color32;
using engine::gfx::Texture2D;

// Fraction of pixel (x, y) inside `inside`, from 4 x 4 samples (y up).
float Coverage(int x, int y, const std::function<bool(float, float)>& inside) {
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            if (inside(float(x) + (float(sx) + 0.5f) / 4.0f, float(y) + (float(sy) + 0.5f) / 4.0f)) ++hits;
    return float(hits) / 16.0f;
}

Texture2D Shape(int w, int h, const std::function<bool(float, float)>& inside, Color32 color = {255, 255, 255, 255}) {
    Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.SetPixel32(x, y, {color.r, color.g, color.b, Color32::ToByte(Coverage(x, y, inside) * float(color.a) / 255.0f)});
    return t;
}

bool InRounded(float x, float y, float inset = 0) {
    const float size = 64, r = 23 - inset;
    const float cx = std::clamp(x, r + 0.5f + inset, size - r - 0.5f - inset), cy = std::clamp(y, r + 0.5f + inset, size - r - 0.5f - inset);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// The level-select buttons' faces, one colour per state (their styles swap pictures).
Texture2D RoundedRectColored(Color32 color) {
    return Shape(64, 64, [](float x, float y) { return InRounded(x, y); }, color);
}

// An outline for levels still to come.
Texture2D RoundedOutline(Color32 color) {
    return Shape(64, 64, [](float x, float y) { return InRounded(x, y) && !InRounded(x, y, 5); }, color);
}

// 64 x 64 with 24 px corners: sliced with borders of 24 it scales to any size.
Texture2D RoundedRect() {
    return Shape(64, 64, [](float x, float y) { return InRounded(x, y); });
}


float DistToSegment(float px, float py, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

Texture2D Check() {
    return Shape(64, 64, [](float x, float y) {
        const float w = 5.5f;
        return DistToSegment(x, y, 12, 34, 26, 18) <= w || DistToSegment(x, y, 26, 18, 52, 48) <= w;
    });
}

Texture2D Ring() {
    return Shape(128, 128, [](float x, float y) {
        const float d = std::sqrt((x - 64) * (x - 64) + (y - 64) * (y - 64));
        return d <= 62 && d >= 44;
    });
}

// A five-pointed star of outer radius `outer` about (64, 64): point-in-polygon
// over its ten corners, the first point up.
bool InStar(float x, float y, float outer) {
    const float inner = outer * 0.45f;
    float px[10], py[10];
    for (int i = 0; i < 10; ++i) {
        const float a = 1.5707963f + float(i) * 0.62831853f;
        const float r = i % 2 == 0 ? outer : inner;
        px[i] = 64 + r * std::cos(a);
        py[i] = 64 + r * std::sin(a) - outer * 0.06f;
    }
    bool in = false;
    for (int i = 0, j = 9; i < 10; j = i++)
        if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i]) in = !in;
    return in;
}

Texture2D StarFull() {
    return Shape(128, 128, [](float x, float y) { return InStar(x, y, 62); });
}

// The outline: the full star minus a smaller one, so an empty slot reads as a place for a star.
Texture2D StarEmpty() {
    return Shape(128, 128, [](float x, float y) { return InStar(x, y, 62) && !InStar(x, y, 48); });
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path out = argc > 1 ? argv[1] : std::filesystem::path(GAME_SOURCE_DIR) / "content/sprites/ui";
    std::filesystem::create_directories(out);
    engine::gfx::Png::Save(out / "rounded.png", RoundedRect());
    engine::gfx::Png::Save(out / "check.png", Check());
    engine::gfx::Png::Save(out / "ring.png", Ring());
    engine::gfx::Png::Save(out / "star_full.png", StarFull());
    engine::gfx::Png::Save(out / "star_empty.png", StarEmpty());
    engine::gfx::Png::Save(out / "level_regular.png", RoundedRectColored({255, 246, 228, 255}));
    engine::gfx::Png::Save(out / "level_active.png", RoundedRectColored({255, 138, 61, 255}));
    engine::gfx::Png::Save(out / "level_locked.png", RoundedRectColored({150, 140, 175, 255}));
    engine::gfx::Png::Save(out / "level_soon.png", RoundedOutline({220, 214, 240, 255}));
    std::printf("UI sprites written to %s\n", out.string().c_str());
    return 0;
}
