// Draws the demo scene's sprites: plain white shapes with soft edges (tinted in
// the scene), a night-sky gradient, a moon and a glow. Usage:
//     demo-art [output folder]      (default: content/sprites of the source tree)
// The PNGs are committed; run this again only to change them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/gfx/Png.h"
#include "engine/gfx/Texture2D.h"

namespace {

using engine::gfx::Color32;
using engine::gfx::Texture2D;

constexpr float Pi = 3.14159265358979f;

// Fraction of the pixel (x, y) inside `inside`, from 4 x 4 samples; coordinates
// are in pixels with y up.
float Coverage(int x, int y, const std::function<bool(float, float)>& inside) {
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            if (inside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f)) ++hits;
    return hits / 16.0f;
}

// A white shape: alpha is its coverage.
Texture2D Shape(int w, int h, const std::function<bool(float, float)>& inside) {
    Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.SetPixel32(x, y, {255, 255, 255, Color32::ToByte(Coverage(x, y, inside))});
    return t;
}

Texture2D Circle(int size) {
    const float r = size * 0.5f - 1.0f, c = size * 0.5f;
    return Shape(size, size, [=](float x, float y) { return (x - c) * (x - c) + (y - c) * (y - c) <= r * r; });
}

// A rounded bar as wide as the picture, ends fully round.
Texture2D Capsule(int w, int h) {
    const float r = h * 0.5f - 1.0f, cy = h * 0.5f;
    return Shape(w, h, [=](float x, float y) {
        const float cx = std::clamp(x, r + 1.0f, w - r - 1.0f);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    });
}

// Pointing up, with slightly rounded corners (the shape grown by a small disc).
Texture2D Triangle(int size) {
    const float m = 6.0f, round = 4.0f;
    const float ax = size * 0.5f, ay = size - m, bx = m, by = m, cx = size - m, cy = m;
    auto distToSegment = [](float px, float py, float x0, float y0, float x1, float y1) {
        const float dx = x1 - x0, dy = y1 - y0;
        const float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        const float ex = x0 + t * dx - px, ey = y0 + t * dy - py;
        return std::sqrt(ex * ex + ey * ey);
    };
    return Shape(size, size, [=](float x, float y) {
        auto side = [&](float x0, float y0, float x1, float y1) { return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0); };
        const bool in = side(bx, by, cx, cy) >= 0 && side(cx, cy, ax, ay) >= 0 && side(ax, ay, bx, by) >= 0;
        if (in) return true;
        return std::min({distToSegment(x, y, ax, ay, bx, by), distToSegment(x, y, bx, by, cx, cy),
                         distToSegment(x, y, cx, cy, ax, ay)}) <= round;
    });
}

Texture2D Star(int size, int points, float innerRatio) {
    const float c = size * 0.5f, outer = size * 0.5f - 1.0f, inner = outer * innerRatio;
    return Shape(size, size, [=](float x, float y) {
        const float dx = x - c, dy = y - c;
        const float r = std::sqrt(dx * dx + dy * dy);
        if (r > outer) return false;
        // Angle measured from straight up, folded into one point's sector.
        float a = std::atan2(dx, dy);
        const float sector = 2.0f * Pi / points;
        a = std::fmod(std::fabs(a), sector);
        if (a > sector * 0.5f) a = sector - a;
        // Edge from the tip (angle 0, outer) to the notch (half a sector, inner).
        const float tipX = 0, tipY = outer;
        const float notchX = inner * std::sin(sector * 0.5f), notchY = inner * std::cos(sector * 0.5f);
        const float px = r * std::sin(a), py = r * std::cos(a);
        return (notchX - tipX) * (py - tipY) - (notchY - tipY) * (px - tipX) <= 0;
    });
}

// White with alpha falling off smoothly from the center.
Texture2D Glow(int size, float power) {
    Texture2D t(size, size);
    const float c = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float r = std::sqrt((x + 0.5f - c) * (x + 0.5f - c) + (y + 0.5f - c) * (y + 0.5f - c)) / c;
            const float a = r >= 1.0f ? 0.0f : std::pow(1.0f - r, power);
            t.SetPixel32(x, y, {255, 255, 255, Color32::ToByte(a)});
        }
    return t;
}

Color32 Mix(Color32 a, Color32 b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * std::clamp(t, 0.0f, 1.0f))); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Deep blue at the top to a violet haze at the horizon.
Texture2D Sky(int w, int h) {
    const Color32 top{8, 12, 38}, middle{28, 30, 84}, horizon{92, 64, 128};
    Texture2D t(w, h);
    for (int y = 0; y < h; ++y) {
        const float v = (y + 0.5f) / h;  // 0 at the bottom
        const Color32 c = v > 0.45f ? Mix(middle, top, (v - 0.45f) / 0.55f) : Mix(horizon, middle, std::pow(v / 0.45f, 0.7f));
        for (int x = 0; x < w; ++x) t.SetPixel32(x, y, c);
    }
    return t;
}

// A pale full moon, lit from the upper right, with a few soft craters.
Texture2D Moon(int size) {
    struct Crater {
        float x, y, r, depth;
    };
    const Crater craters[] = {{0.38f, 0.62f, 0.13f, 0.16f}, {0.62f, 0.40f, 0.09f, 0.14f}, {0.30f, 0.34f, 0.07f, 0.12f},
                              {0.58f, 0.72f, 0.06f, 0.10f}, {0.72f, 0.58f, 0.05f, 0.10f}, {0.46f, 0.24f, 0.05f, 0.09f},
                              {0.20f, 0.50f, 0.05f, 0.08f}};
    const Color32 light{250, 246, 224}, shade{196, 190, 176};
    const float c = size * 0.5f, radius = size * 0.5f - 1.0f;
    Texture2D t(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float cover = Coverage(x, y, [=](float px, float py) {
                return (px - c) * (px - c) + (py - c) * (py - c) <= radius * radius;
            });
            const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            // Darker away from the light at the upper right.
            const float lit = std::clamp(0.5f + 0.9f * ((u - 0.5f) * 0.6f + (v - 0.5f) * 0.6f), 0.0f, 1.0f);
            Color32 col = Mix(shade, light, lit);
            for (const Crater& k : craters) {
                const float d = std::sqrt((u - k.x) * (u - k.x) + (v - k.y) * (v - k.y)) / k.r;
                if (d < 1.0f) {
                    // A dark bowl with a lit rim on its upper-right side.
                    const float bowl = k.depth * (1.0f - d * d);
                    const float rim = d > 0.75f ? 0.06f * ((u - k.x) + (v - k.y) > 0 ? 1.0f : -1.0f) : 0.0f;
                    col = Mix(col, Color32{150, 146, 140}, bowl * 2.5f - rim);
                }
            }
            col.a = Color32::ToByte(cover);
            t.SetPixel32(x, y, col);
        }
    return t;
}

// A rolling horizon: opaque below a smooth curve.
Texture2D Hills(int w, int h, float phase) {
    return Shape(w, h, [=](float x, float y) {
        const float u = x / w;
        const float top = h * (0.62f + 0.16f * std::sin(u * 2.0f * Pi * 1.3f + phase) +
                               0.10f * std::sin(u * 2.0f * Pi * 2.7f + phase * 2.1f) +
                               0.04f * std::sin(u * 2.0f * Pi * 6.1f + phase * 0.7f));
        return y <= std::min(top, h - 2.0f);
    });
}

// A fox's brush: round cream tip on the left, tapering and curving up to a
// point on the right. Colored, so it is drawn untinted.
Texture2D Tail(int w, int h) {
    const float r = h * 0.32f, cx = r + 3.0f, cy = h * 0.38f, tipX = w - 3.0f;
    const Color32 fur{240, 120, 40}, tip{255, 236, 204};
    auto centerY = [=](float x) {
        const float t = std::clamp((x - cx) / (tipX - cx), 0.0f, 1.0f);
        return cy + h * 0.28f * t * t;
    };
    auto inside = [=](float x, float y) {
        if (x <= cx) return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
        if (x > tipX) return false;
        const float t = (x - cx) / (tipX - cx);
        return std::fabs(y - centerY(x)) <= r * std::pow(1.0f - t, 0.75f);
    };
    Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color32 c = Mix(tip, fur, std::clamp((x + 0.5f - (cx + r * 0.15f)) / (r * 0.35f), 0.0f, 1.0f));
            c.a = Color32::ToByte(Coverage(x, y, inside));
            t.SetPixel32(x, y, c);
        }
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path out =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(GAME_SOURCE_DIR) / "content" / "sprites";
    std::filesystem::create_directories(out);
    const engine::gfx::PngEncodeOptions png{9, true};
    auto save = [&](const char* name, const Texture2D& t) {
        engine::gfx::Png::Save(out / name, t, png);
        std::printf("%s (%dx%d)\n", (out / name).string().c_str(), t.Width(), t.Height());
    };
    save("circle.png", Circle(128));
    save("capsule.png", Capsule(128, 48));
    save("triangle.png", Triangle(96));
    save("star.png", Star(96, 5, 0.45f));
    save("spark.png", Glow(24, 1.6f));
    save("glow.png", Glow(256, 2.2f));
    save("sky.png", Sky(4, 360));
    save("moon.png", Moon(200));
    save("tail.png", Tail(220, 120));
    save("hills_far.png", Hills(1320, 260, 0.4f));
    save("hills_near.png", Hills(1320, 180, 2.2f));
    return 0;
}
