/*
 * Evaluates signed distance functions per pixel to produce two images: antialiased black outlines
 * and flat color fills. The shape builders return closures that Add and Stroke store as layers,
 * and Render samples them tile by tile, walking the layers near each tile from last added to
 * first. Distances are computed in design units and divided by the pixel scale, so line widths and
 * edge softening are worked out in pixels.
 */
#include "line-art/Scene.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>

namespace lineart {

namespace {

float Length(P p) { return std::sqrt(p.x * p.x + p.y * p.y); }
float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
// With y pointing down, a positive angle turns clockwise on the page: (1, 0) rotated by pi/2
// becomes (0, 1), which is below the origin.
P Rotate(P p, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

constexpr int Tile = 32;

}  // namespace

Color32 Hex(uint32_t rgb) { return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255}; }

// The returned reference lets the caller set colorAt, inner or width, but only until the next Add
// or Stroke, which may reallocate the vector.
Layer& Scene::Add(Sdf sdf, Box bounds, Color32 color) {
    Layer l;
    l.sdf = std::move(sdf);
    l.bounds = bounds;
    l.color = color;
    return layers_.emplace_back(std::move(l));
}

Layer& Scene::Stroke(Sdf distance, Box bounds, float width) {
    Layer l;
    l.sdf = std::move(distance);
    l.bounds = bounds;
    l.filled = false;
    l.width = width;
    return layers_.emplace_back(std::move(l));
}

Scene::Output Scene::Render(int size, bool frame) const {
    Output out;
    out.lines = engine::gfx::Texture2D(size, size);
    out.reference = engine::gfx::Texture2D(size, size);
    const float scale = 1000.0f / float(size);  // design units per pixel
    // Rounds up so a partial last tile is still drawn: size 100 gives 4 tiles per side, and the
    // pixel loops clip the overhang.
    const int tiles = (size + Tile - 1) / Tile;

    // Tiles write disjoint pixels, so no locking is needed, but the layer functions run on several
    // threads at once and must not change shared state.
    tbb::parallel_for(0, tiles * tiles, [&](int t) {
        const int tx = t % tiles, ty = t / tiles;
        // Layers that can touch this tile, in drawing order.
        const float pad = 16 * scale;
        // Widening the tile by 16 pixels keeps shapes that lie just outside it but whose outlines
        // reach in.
        const float bx0 = float(tx * Tile) * scale - pad, by0 = float(ty * Tile) * scale - pad;
        const float bx1 = float((tx + 1) * Tile) * scale + pad, by1 = float((ty + 1) * Tile) * scale + pad;
        std::vector<const Layer*> near;
        for (const auto& l : layers_)
            if (l.bounds.x1 >= bx0 && l.bounds.x0 <= bx1 && l.bounds.y1 >= by0 && l.bounds.y0 <= by1) near.push_back(&l);
        std::vector<float> d(near.size());

        for (int py = ty * Tile; py < std::min(size, (ty + 1) * Tile); ++py)
            for (int px = tx * Tile; px < std::min(size, (tx + 1) * Tile); ++px) {
                const P p{(float(px) + 0.5f) * scale, (float(py) + 0.5f) * scale};
                for (size_t i = 0; i < near.size(); ++i) d[i] = near[i]->sdf(p);

                Color32 fill = background_;
                float ink = 0, visible = 1;
                bool found = false;
                // Top down: a line shows unless a later filled shape covers it;
                // it fades out at the inner edge of the covering shape's own line.
                for (size_t k = near.size(); k-- > 0;) {
                    const Layer& l = *near[k];
                    const float hw = 0.5f * (l.width > 0 ? l.width : lineWidth_) / scale;  // pixels
                    const float dp = d[k] / scale;
                    if (l.filled && !found && dp < 0) {
                        fill = l.colorAt ? l.colorAt(p) : l.color;
                        found = true;
                    }
                    // Full ink within half a line width of the outline, with a one-pixel ramp: for
                    // hw = 2, dp = 1.5 gives 1, 2 gives 0.5 and 2.5 gives 0.
                    float a = std::clamp(hw - std::abs(dp) + 0.5f, 0.0f, 1.0f);
                    if (l.inner && dp < 0) {
                        const float di = l.inner(p) / scale;
                        const float inside = std::clamp(-dp + 0.5f, 0.0f, 1.0f);
                        // Multiplying by the inside coverage stops inner lines from spilling past
                        // the shape's outline.
                        a = std::max(a, std::clamp(hw - std::abs(di) + 0.5f, 0.0f, 1.0f) * inside);
                    }
                    ink = std::max(ink, a * visible);
                    // Applied after this layer's own ink, so a shape never hides its own outline.
                    // For hw = 2, layers below stay fully visible down to dp = -1.5, half visible
                    // at -2 and hidden from -2.5 inwards, mirroring the outline's own ramp.
                    if (l.filled) visible *= std::clamp(dp + hw + 0.5f, 0.0f, 1.0f);
                    if (visible <= 0 && found) break;
                }
                if (frame) {
                    const float edge = float(std::min({px, py, size - 1 - px, size - 1 - py})) + 0.5f;
                    // Only the inner half of the frame line fits in the picture: at size 1024 and
                    // width 4 it is 2.048 pixels, so two pixels are black and the third gets about
                    // 5% ink.
                    ink = std::max(ink, std::clamp(0.5f * lineWidth_ / scale - edge + 0.5f, 0.0f, 1.0f));
                }
                // Texture rows run bottom-up.
                const int row = size - 1 - py;
                const uint8_t v = uint8_t(std::lround(255.0f * (1.0f - ink)));
                out.lines.Row(row)[px] = {v, v, v, 255};
                out.reference.Row(row)[px] = fill;
            }
    });
    return out;
}

Sdf Circle(P c, float r) {
    return [=](P p) { return Length(p - c) - r; };
}

Sdf Ellipse(P c, float rx, float ry, float angle) {
    return [=](P p) {
        const P q = Rotate(p - c, -angle);
        // Approximate distance: good near the outline, which is all lines need.
        const float k0 = Length({q.x / rx, q.y / ry});
        const float k1 = Length({q.x / (rx * rx), q.y / (ry * ry)});
        // At the exact center k1 is 0 and the quotient would be 0/0, so the smaller radius stands
        // in as the depth.
        return k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::min(rx, ry);
    };
}

Sdf RoundedBox(P c, float hw, float hh, float radius, float angle) {
    return [=](P p) {
        const P q = Rotate(p - c, -angle);
        // The half sizes include the rounding: with hw = 50 and radius = 10, a point at q = (50,
        // 0) has dx = 10, and subtracting the radius gives 0, on the outline.
        const float dx = std::abs(q.x) - hw + radius, dy = std::abs(q.y) - hh + radius;
        return Length({std::max(dx, 0.0f), std::max(dy, 0.0f)}) + std::min(std::max(dx, dy), 0.0f) - radius;
    };
}

// Needs at least one point; the last connects back to the first. The sign flips at each edge
// crossed by a horizontal ray from p, so winding direction doesn't matter, and the half-open y
// test counts a shared vertex once.
Sdf Polygon(std::vector<P> v) {
    return [v = std::move(v)](P p) {
        float d = Dot(p - v[0], p - v[0]);
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const P e = v[j] - v[i], w = p - v[i];
            const float t = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
            const P b = w - e * t;
            d = std::min(d, Dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf Union(std::vector<Sdf> parts) {
    return [parts = std::move(parts)](P p) {
        // With no parts this stays far outside, so nothing is drawn.
        float d = 1e9f;
        for (const auto& s : parts) d = std::min(d, s(p));
        return d;
    };
}

Sdf Polyline(std::vector<P> v) {
    return [v = std::move(v)](P p) {
        float d = 1e18f;
        for (size_t i = 0; i + 1 < v.size(); ++i) {
            const P e = v[i + 1] - v[i], w = p - v[i];
            // The floor on the divisor turns a segment between repeated points into a single point
            // instead of dividing zero by zero.
            const float t = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-9f), 0.0f, 1.0f);
            const P b = w - e * t;
            d = std::min(d, Dot(b, b));
        }
        return std::sqrt(d);
    };
}

Box BoundsOf(const std::vector<P>& points, float margin) {
    // Starts inverted, so an empty point list yields a box that fails Render's overlap test for
    // every tile.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (P p : points) {
        b.x0 = std::min(b.x0, p.x - margin);
        b.y0 = std::min(b.y0, p.y - margin);
        b.x1 = std::max(b.x1, p.x + margin);
        b.y1 = std::max(b.y1, p.y + margin);
    }
    return b;
}

std::vector<P> RegularPolygon(P c, float r, int n, float rotation) {
    std::vector<P> pts;
    for (int i = 0; i < n; ++i) {
        const float a = rotation + 2.0f * float(M_PI) * float(i) / float(n);
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

std::vector<P> Star(P c, float outer, float inner, int n, float rotation) {
    std::vector<P> pts;
    for (int i = 0; i < 2 * n; ++i) {
        // Corners alternate between the radii at half the point spacing: n = 5 gives 10 corners,
        // 36 degrees apart.
        const float a = rotation + float(M_PI) * float(i) / float(n);
        const float r = i % 2 ? inner : outer;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

std::vector<P> Petal(P base, float length, float width, float angle) {
    // Lens shape along the x axis from 0 to length, then rotated into place.
    std::vector<P> pts;
    const int steps = 24;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i <= steps; ++i) {
            const float t = side == 0 ? float(i) / steps : 1.0f - float(i) / steps;
            // The last factor narrows the tip, moving the widest part towards the base; at t = 0.5
            // each side is 0.4375 of the width from the axis.
            const float y = (side == 0 ? -1.0f : 1.0f) * width * 0.5f * std::sin(float(M_PI) * t) * (1.0f - 0.25f * t);
            pts.push_back(base + Rotate({t * length, y}, angle));
        }
    return pts;
}

std::vector<P> Rotated(std::vector<P> points, P pivot, float angle) {
    for (auto& p : points) p = pivot + Rotate(p - pivot, angle);
    return points;
}

}  // namespace lineart
