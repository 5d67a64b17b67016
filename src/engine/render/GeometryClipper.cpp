#include "engine/render/GeometryClipper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {
Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.color + (b.color - a.color) * t, a.uv + (b.uv - a.uv) * t};
}

// Keeps the part of the polygon where side(p) >= 0; side is linear along edges.
template <typename Side>
void ClipAgainst(std::vector<Vertex>& poly, std::vector<Vertex>& scratch, Side side) {
    scratch.clear();
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const Vertex& a = poly[i];
        const Vertex& b = poly[(i + 1) % n];
        const float da = side(a.position), db = side(b.position);
        if (da >= 0) scratch.push_back(a);
        if ((da >= 0) != (db >= 0)) scratch.push_back(Lerp(a, b, da / (da - db)));
    }
    poly.swap(scratch);
}

bool Finite(const Vertex& v) { return std::isfinite(v.position.x) && std::isfinite(v.position.y); }
}  // namespace

std::vector<Vertex> GeometryClipper::ClipPolygon(std::vector<Vertex> poly, const PixelRect& r) {
    std::vector<Vertex> scratch;
    scratch.reserve(poly.size() + 4);
    ClipAgainst(poly, scratch, [&](Vector2 p) { return p.x - r.x0; });
    if (poly.size() >= 3) ClipAgainst(poly, scratch, [&](Vector2 p) { return r.x1 - p.x; });
    if (poly.size() >= 3) ClipAgainst(poly, scratch, [&](Vector2 p) { return p.y - r.y0; });
    if (poly.size() >= 3) ClipAgainst(poly, scratch, [&](Vector2 p) { return r.y1 - p.y; });
    if (poly.size() < 3) poly.clear();
    return poly;
}

int GeometryClipper::TileSizeFor(int textureWidth, int textureHeight) {
    // A triangle inside a tile of side t (t + 1 once SDL truncates its corners
    // to whole pixels) has a doubled half-pixel area of at most 4 (t + 1)^2;
    // times the largest texel it must stay below 2^31.
    const double texel = double(std::max({textureWidth, textureHeight, 1}));
    const int side = int(std::floor(std::sqrt(double(int64_t(1) << 29) / texel))) - 2;
    return std::clamp(side, 16, TileSize);
}

void GeometryClipper::Clip(const std::vector<Vertex>& vertices, const std::vector<int>& indices, const PixelRect& clip,
                           std::vector<Vertex>& outVertices, std::vector<int>& outIndices, int tileSize) {
    if (clip.Empty()) return;
    tileSize = std::clamp(tileSize, 1, TileSize);
    const int count = int(vertices.size());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) continue;
        const Vertex& a = vertices[size_t(i0)];
        const Vertex& b = vertices[size_t(i1)];
        const Vertex& c = vertices[size_t(i2)];
        if (!Finite(a) || !Finite(b) || !Finite(c)) continue;

        const float minX = std::max(clip.x0, std::min({a.position.x, b.position.x, c.position.x}));
        const float maxX = std::min(clip.x1, std::max({a.position.x, b.position.x, c.position.x}));
        const float minY = std::max(clip.y0, std::min({a.position.y, b.position.y, c.position.y}));
        const float maxY = std::min(clip.y1, std::max({a.position.y, b.position.y, c.position.y}));
        if (minX >= maxX || minY >= maxY) continue;

        // Tiles aligned on the clip's corner, only those the triangle's box touches.
        const float size = float(tileSize);
        const int tx0 = int(std::floor((minX - clip.x0) / size));
        const int tx1 = int(std::floor((maxX - clip.x0) / size));
        const int ty0 = int(std::floor((minY - clip.y0) / size));
        const int ty1 = int(std::floor((maxY - clip.y0) / size));
        for (int ty = ty0; ty <= ty1; ++ty) {
            for (int tx = tx0; tx <= tx1; ++tx) {
                const PixelRect tile = PixelRect{clip.x0 + float(tx * tileSize), clip.y0 + float(ty * tileSize),
                                                 clip.x0 + float((tx + 1) * tileSize), clip.y0 + float((ty + 1) * tileSize)}
                                           .Intersect(clip);
                if (tile.Empty()) continue;
                std::vector<Vertex> poly = ClipPolygon({a, b, c}, tile);
                if (poly.size() < 3) continue;
                // Rounding in the cuts may leave a point a hair outside: SDL must never see one.
                for (Vertex& v : poly) {
                    v.position.x = std::clamp(v.position.x, tile.x0, tile.x1);
                    v.position.y = std::clamp(v.position.y, tile.y0, tile.y1);
                }
                const int base = int(outVertices.size());
                outVertices.insert(outVertices.end(), poly.begin(), poly.end());
                for (int k = 1; k + 1 < int(poly.size()); ++k) {
                    outIndices.push_back(base);
                    outIndices.push_back(base + k);
                    outIndices.push_back(base + k + 1);
                }
            }
        }
    }
}

}  // namespace engine
