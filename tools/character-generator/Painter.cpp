/*
 * Turns shapes, written as functions from a point to a signed distance, into anti-aliased pixels.
 * The shape functions return closures that own copies of their inputs, so they can be nested
 * freely and outlive their arguments. Painter evaluates such a closure at every pixel center,
 * converts the distance to pixels and reads coverage from it, and Blend lays the result over what
 * is already there. Later calls therefore cover earlier ones.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>

namespace chargen {

namespace {
constexpr float Pi = 3.14159265358979f;
float Len(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

namespace shape {

Sdf Circle(Vector2 c, float r) {
    return [=](Vector2 p) { return Len(p - c) - r; };
}

// The distance is exact only along the shorter axis. With radii 0.25 and 0.14, a 0.035 outline is
// 0.035 wide at the top but 0.0625 at the sides. Both radii must be nonzero.
Sdf Ellipse(Vector2 c, float rx, float ry) {
    // A scaled circle: close enough to a true distance for rounded cartoon parts.
    return [=](Vector2 p) {
        Vector2 q{(p.x - c.x) / rx, (p.y - c.y) / ry};
        float k = Len(q);
        return (k - 1) * std::min(rx, ry);
    };
}

// `half` includes the rounding: the box is shrunk by radius and grown back. Halves of 0.62 and
// 0.58 with radius 0.45 leave a core of 0.17 by 0.13.
Sdf RoundBox(Vector2 c, Vector2 half, float radius) {
    return [=](Vector2 p) {
        Vector2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
        Vector2 o{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Len(o) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Sdf Capsule(Vector2 a, Vector2 b, float r) {
    return [=](Vector2 p) {
        Vector2 pa = p - a, ba = b - a;
        // The nearest point on the segment, as a fraction clamped to its ends. The tiny minimum
        // avoids dividing by zero when a equals b, which then gives a circle.
        float h = Clamp01(Vector2::Dot(pa, ba) / std::max(Vector2::Dot(ba, ba), 1e-9f));
        return Len(pa - ba * h) - r;
    };
}

// Expects toDeg above fromDeg, at most a full turn apart.
Sdf Arc(Vector2 c, float radius, float thickness, float fromDeg, float toDeg) {
    float a0 = fromDeg * Pi / 180, a1 = toDeg * Pi / 180;
    Vector2 e0 = c + Vector2{std::cos(a0), std::sin(a0)} * radius;
    Vector2 e1 = c + Vector2{std::cos(a1), std::sin(a1)} * radius;
    return [=](Vector2 p) {
        Vector2 q = p - c;
        float ang = std::atan2(q.y, q.x);
        // Inside the angular range: distance to the circle; else to the nearer end.
        float rel = std::fmod(ang - a0 + 4 * Pi, 2 * Pi);
        if (rel <= a1 - a0) return std::fabs(Len(q) - radius) - thickness / 2;
        return std::min(Len(p - e0), Len(p - e1)) - thickness / 2;
    };
}

// Keeps the smallest squared distance to an edge and flips the sign at each edge that a ray from
// the point crosses, so either winding works. It needs at least one point, and neighbors must
// differ because the edge's squared length is a divisor. Rounding grows the shape outwards.
Sdf Polygon(std::vector<Vector2> v, float rounding) {
    return [v = std::move(v), rounding](Vector2 p) {
        float d = Vector2::Dot(p - v[0], p - v[0]);
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            Vector2 e = v[j] - v[i], w = p - v[i];
            Vector2 b = w - e * Clamp01(Vector2::Dot(w, e) / Vector2::Dot(e, e));
            d = std::min(d, Vector2::Dot(b, b));
            bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d) - rounding;
    };
}

Sdf Star(Vector2 c, float outer, float inner, int points, float rotationDeg, float rounding) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = (rotationDeg + 180.0f * i / points) * Pi / 180;
        // Polygon adds the rounding back, so outer 0.2 with rounding 0.02 puts the vertex at 0.18
        // and the tip at 0.2.
        float r = (i % 2 == 0 ? outer : inner) - rounding;
        v.push_back(c + Vector2{std::cos(a), std::sin(a)} * r);
    }
    return Polygon(std::move(v), rounding);
}

Sdf Union(Sdf a, Sdf b) {
    return [=](Vector2 p) { return std::min(a(p), b(p)); };
}

Sdf Intersect(Sdf a, Sdf b) {
    return [=](Vector2 p) { return std::max(a(p), b(p)); };
}

Sdf Below(float level) {
    return [=](Vector2 p) { return p.y - level; };
}

Sdf Above(float level) {
    return [=](Vector2 p) { return level - p.y; };
}

Sdf Subtract(Sdf a, Sdf b) {
    return [=](Vector2 p) { return std::max(a(p), -b(p)); };
}

}  // namespace shape

Color Darker(Color c, float amount) { return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a}; }
Color Lighter(Color c, float amount) { return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a}; }
Color Hex(unsigned rgb, float alpha) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

Painter::Painter(float widthUnits, float heightUnits, float pixelsPerUnit)
    : width_(widthUnits), height_(heightUnits), ppu_(pixelsPerUnit),
      texture_(std::max(1, int(std::lround(widthUnits * pixelsPerUnit))), std::max(1, int(std::lround(heightUnits * pixelsPerUnit)))) {}

// Source-over blending with colors not multiplied by alpha, hence the division by the combined
// alpha.
void Painter::Blend(int x, int y, Color src) {
    if (src.a <= 0) return;
    Color dst = texture_.GetPixel(x, y);
    float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return;
    Color out{(src.r * src.a + dst.r * dst.a * (1 - src.a)) / a, (src.g * src.a + dst.g * dst.a * (1 - src.a)) / a,
              (src.b * src.a + dst.b * dst.a * (1 - src.a)) / a, a};
    texture_.SetPixel(x, y, out);
}

void Painter::Draw(const Sdf& sdf, const Paint& paint) {
    int w = texture_.Width(), h = texture_.Height();
    Color outline = paint.outlineColor.a > 0 ? paint.outlineColor : Darker(paint.fill, 0.45f);
    float outlinePx = paint.outline * ppu_;
    // First pass: the shape's vertical extent, for the shade.
    float top = -1e9f, bottom = 1e9f;
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2) {
            Vector2 p{(x + 0.5f) / ppu_ - width_ / 2, (y + 0.5f) / ppu_ - height_ / 2};
            if (sdf(p) < 0) top = std::max(top, p.y), bottom = std::min(bottom, p.y);
        }
    if (top < bottom) return;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Vector2 p{(x + 0.5f) / ppu_ - width_ / 2, (y + 0.5f) / ppu_ - height_ / 2};
            float d = sdf(p) * ppu_;
            // Coverage falls from 1 at half a pixel inside the edge to 0 at half a pixel outside.
            float outer = Clamp01(0.5f - d);
            if (outer <= 0) continue;
            // The same shape shrunk by the outline width, so the outline lies inside the edge and
            // does not enlarge the part.
            float inner = outlinePx > 0 ? Clamp01(0.5f - (d + outlinePx)) : outer;
            float v = top > bottom ? (p.y - bottom) / (top - bottom) * 2 - 1 : 0;  // -1 bottom .. 1 top
            Color fill = v > 0 ? Lighter(paint.fill, paint.shade * v) : Darker(paint.fill, -paint.shade * v * 0.8f);
            // A soft inner rim makes the silhouette read as a rounded volume.
            float rim = Clamp01(1 - (-d - outlinePx) / (0.09f * ppu_));
            fill = Darker(fill, 0.10f * rim);
            Color c = fill * inner + outline * (outer - inner);
            c.a = outer;
            // The mix above is weighted by coverage; dividing by it restores the plain color that
            // Blend expects.
            if (outer > 0) c = {c.r / outer, c.g / outer, c.b / outer, outer * paint.fill.a};
            Blend(x, y, c);
        }
}

void Painter::Fill(const Sdf& sdf, Color color) {
    int w = texture_.Width(), h = texture_.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Vector2 p{(x + 0.5f) / ppu_ - width_ / 2, (y + 0.5f) / ppu_ - height_ / 2};
            float cov = Clamp01(0.5f - sdf(p) * ppu_);
            if (cov > 0) Blend(x, y, {color.r, color.g, color.b, color.a * cov});
        }
}

}  // namespace chargen
