#include "engine/render/GeometryClipper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// A convex polygon of a few corners: a quad cut by the clip's four sides and a
// tile's four has at most 12.
struct Polygon {
    std::array<Vertex, 16> v;
    int n = 0;
    void Add(const Vertex& p) {
        if (n < int(v.size())) v[size_t(n++)] = p;
    }
};

float Coord(const Vertex& p, int axis) { return axis == 0 ? p.position.x : p.position.y; }

// The point of segment ab on the line coordinate(axis) == at. The same segment
// gives the same point whichever way it is walked (the two pieces on either
// side of a cut walk it in opposite directions), and it lies exactly on the line.
Vertex Cut(const Vertex& p, const Vertex& q, int axis, float at) {
    const bool swap = p.position.x > q.position.x || (p.position.x == q.position.x && p.position.y > q.position.y);
    const Vertex& a = swap ? q : p;
    const Vertex& b = swap ? p : q;
    const float t = (at - Coord(a, axis)) / (Coord(b, axis) - Coord(a, axis));
    Vertex out{a.position + (b.position - a.position) * t, a.color + (b.color - a.color) * t, a.uv + (b.uv - a.uv) * t};
    (axis == 0 ? out.position.x : out.position.y) = at;
    return out;
}

// Splits `poly` along coordinate(axis) == at into the part below and the part
// above; both get the very same points on the line.
void Split(const Polygon& poly, int axis, float at, Polygon& below, Polygon& above) {
    below.n = above.n = 0;
    for (int i = 0; i < poly.n; ++i) {
        const Vertex& a = poly.v[size_t(i)];
        const Vertex& b = poly.v[size_t((i + 1) % poly.n)];
        const float da = Coord(a, axis) - at, db = Coord(b, axis) - at;
        if (da <= 0) below.Add(a);
        if (da >= 0) above.Add(a);
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            const Vertex cut = Cut(a, b, axis, at);
            below.Add(cut);
            above.Add(cut);
        }
    }
    if (below.n < 3) below.n = 0;
    if (above.n < 3) above.n = 0;
}

// Keeps the part of `poly` on one side of the line: below it (keepBelow) or above.
void Keep(Polygon& poly, int axis, float at, bool keepBelow) {
    Polygon below, above;
    Split(poly, axis, at, below, above);
    poly = keepBelow ? below : above;
}

void ClipToRect(Polygon& poly, const PixelRect& r) {
    Keep(poly, 0, r.x0, false);
    if (poly.n) Keep(poly, 0, r.x1, true);
    if (poly.n) Keep(poly, 1, r.y0, false);
    if (poly.n) Keep(poly, 1, r.y1, true);
    // A cut's other coordinate is interpolated and may land a rounding step
    // outside: SDL must never see one.
    for (int i = 0; i < poly.n; ++i) {
        Vector2& p = poly.v[size_t(i)].position;
        p.x = std::clamp(p.x, r.x0, r.x1);
        p.y = std::clamp(p.y, r.y0, r.y1);
    }
}

// Each triangle gets its own three vertices: SDL's software renderer turns two
// triangles sharing indices that form an upright rectangle into a stretched
// copy, which truncates the rectangle's position and size apart (a pixel
// short at a cut) and samples the texture differently from the triangles
// beside it.
void Emit(const Polygon& poly, std::vector<Vertex>& outVertices, std::vector<int>& outIndices) {
    for (int k = 1; k + 1 < poly.n; ++k) {
        for (int corner : {0, k, k + 1}) {
            outIndices.push_back(int(outVertices.size()));
            outVertices.push_back(poly.v[size_t(corner)]);
        }
    }
}

bool Finite(const Vertex& v) { return std::isfinite(v.position.x) && std::isfinite(v.position.y); }

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool HasArea(const Polygon& poly) {
    float doubled = 0;
    for (int k = 1; k + 1 < poly.n; ++k) doubled += Cross(poly.v[0].position, poly.v[size_t(k)].position, poly.v[size_t(k + 1)].position);
    return doubled != 0;
}

// Whether triangles abc and acd form one convex quad whose colors and texture
// coordinates follow one affine mapping (as a sprite's do), so that it can be
// cut as a single polygon.
bool FlatQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    const float c1 = Cross(a.position, b.position, c.position), c2 = Cross(b.position, c.position, d.position);
    const float c3 = Cross(c.position, d.position, a.position), c4 = Cross(d.position, a.position, b.position);
    const bool convex = (c1 > 0 && c2 > 0 && c3 > 0 && c4 > 0) || (c1 < 0 && c2 < 0 && c3 < 0 && c4 < 0);
    if (!convex) return false;
    // d = a + s (b - a) + t (c - a); its attributes must be where abc's mapping puts them.
    const Vector2 e1 = b.position - a.position, e2 = c.position - a.position, p = d.position - a.position;
    const float s = (p.x * e2.y - p.y * e2.x) / c1, t = (e1.x * p.y - e1.y * p.x) / c1;
    const Vector2 uv = a.uv + (b.uv - a.uv) * s + (c.uv - a.uv) * t;
    const Color color = a.color + (b.color - a.color) * s + (c.color - a.color) * t;
    constexpr float uvTolerance = 1e-5f, colorTolerance = 1e-3f;
    return std::fabs(uv.x - d.uv.x) <= uvTolerance && std::fabs(uv.y - d.uv.y) <= uvTolerance &&
           std::fabs(color.r - d.color.r) <= colorTolerance && std::fabs(color.g - d.color.g) <= colorTolerance &&
           std::fabs(color.b - d.color.b) <= colorTolerance && std::fabs(color.a - d.color.a) <= colorTolerance;
}

// Cuts a convex polygon already inside `clip` into the tiles it touches. Every
// vertical tile edge splits the rest left to right, then every horizontal one
// splits each column top to bottom, so neighbouring pieces share their points.
void Tile(const Polygon& poly, const PixelRect& clip, int tileSize, int textureSide, std::vector<Vertex>& outVertices,
          std::vector<int>& outIndices) {
    float minX = poly.v[0].position.x, maxX = minX, minY = poly.v[0].position.y, maxY = minY;
    for (int i = 1; i < poly.n; ++i) {
        minX = std::min(minX, poly.v[size_t(i)].position.x), maxX = std::max(maxX, poly.v[size_t(i)].position.x);
        minY = std::min(minY, poly.v[size_t(i)].position.y), maxY = std::max(maxY, poly.v[size_t(i)].position.y);
    }
    // Small enough to stay whole: any triangle in a w x h box has a doubled
    // half-pixel area of at most 4 w h (one more pixel each way once SDL
    // truncates the corners), times the largest texel below 2^31.
    if (textureSide > 0) {
        const double product = 4.0 * (double(maxX - minX) + 2.0) * (double(maxY - minY) + 2.0) * double(textureSide);
        if (product < double(int64_t(1) << 31)) {
            Emit(poly, outVertices, outIndices);
            return;
        }
    }
    const float size = float(tileSize);
    const int tx0 = int(std::floor((minX - clip.x0) / size)), tx1 = int(std::ceil((maxX - clip.x0) / size));
    const int ty0 = int(std::floor((minY - clip.y0) / size)), ty1 = int(std::ceil((maxY - clip.y0) / size));
    Polygon rest = poly, column, restColumn, piece;
    for (int tx = tx0 + 1; tx <= tx1 && rest.n; ++tx) {
        if (tx < tx1) {
            Split(rest, 0, clip.x0 + float(tx * tileSize), column, restColumn);
            rest = restColumn;
        } else {
            column = rest;
        }
        Polygon colRest = column;
        for (int ty = ty0 + 1; ty <= ty1 && colRest.n; ++ty) {
            if (ty < ty1) {
                Polygon lower;
                Split(colRest, 1, clip.y0 + float(ty * tileSize), piece, lower);
                colRest = lower;
            } else {
                piece = colRest;
            }
            Emit(piece, outVertices, outIndices);
        }
    }
}

}  // namespace

std::vector<Vertex> GeometryClipper::ClipPolygon(std::vector<Vertex> polygon, const PixelRect& rect) {
    Polygon poly;
    for (const Vertex& v : polygon) poly.Add(v);
    if (poly.n >= 3) ClipToRect(poly, rect);
    return std::vector<Vertex>(poly.v.begin(), poly.v.begin() + (poly.n >= 3 ? poly.n : 0));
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
                           std::vector<Vertex>& outVertices, std::vector<int>& outIndices, int tileSize,
                           int textureSide) {
    if (clip.Empty()) return;
    if (tileSize != NoTiles) tileSize = std::clamp(tileSize, 1, TileSize);
    const int count = int(vertices.size());
    auto valid = [&](int i) { return i >= 0 && i < count && Finite(vertices[size_t(i)]); };
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (!valid(i0) || !valid(i1) || !valid(i2)) continue;
        Polygon poly;
        poly.Add(vertices[size_t(i0)]);
        poly.Add(vertices[size_t(i1)]);
        poly.Add(vertices[size_t(i2)]);
        // The next triangle completing a quad (a, c, d after a, b, c) joins this one.
        if (t + 5 < indices.size() && indices[t + 3] == i0 && indices[t + 4] == i2 && valid(indices[t + 5]) &&
            FlatQuad(poly.v[0], poly.v[1], poly.v[2], vertices[size_t(indices[t + 5])])) {
            poly.Add(vertices[size_t(indices[t + 5])]);
            t += 3;
        }

        bool inside = true;
        for (int i = 0; i < poly.n; ++i) inside = inside && clip.Contains(poly.v[size_t(i)].position);
        if (!inside) ClipToRect(poly, clip);
        if (poly.n < 3 || !HasArea(poly)) continue;
        if (tileSize == NoTiles) {
            Emit(poly, outVertices, outIndices);
            continue;
        }
        Tile(poly, clip, tileSize, textureSide, outVertices, outIndices);
    }
}

}  // namespace engine
