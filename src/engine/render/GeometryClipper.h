#pragma once
// Clips triangle lists to a rectangle before they reach SDL.
//
// SDL's software renderer rasterises triangles in 28.4 fixed point with
// 32-bit edge products: a triangle more than about 2900 pixels across
// overflows them, and it then writes outside the target (the SEGV seen at
// 720x1280 and larger with a wide background sprite) or draws garbage. So
// every triangle is cut against tiles of at most TileSize pixels covering
// the target (and the clip rectangle); what falls outside disappears, and
// what remains is small enough for SDL. Colors and texture coordinates are
// interpolated along the cut edges. Triangles with non-finite coordinates
// are dropped.
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class GeometryClipper {
public:
    static constexpr int TileSize = 1024;

    // Triangles of (vertices, indices) inside `clip`, cut into tiles of
    // TileSize pixels aligned on the clip's top-left corner. Output indices
    // point into the output vertices.
    static void Clip(const std::vector<Vertex>& vertices, const std::vector<int>& indices, const PixelRect& clip,
                     std::vector<Vertex>& outVertices, std::vector<int>& outIndices);

    // One convex polygon cut by the rectangle (Sutherland-Hodgman).
    static std::vector<Vertex> ClipPolygon(std::vector<Vertex> polygon, const PixelRect& rect);
};

}  // namespace engine
