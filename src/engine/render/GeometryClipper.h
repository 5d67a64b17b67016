#pragma once
// Clips triangle lists to a rectangle, in tiles, before they reach SDL.
//
// SDL 2.26's software renderer finds a textured triangle's texel with
// `texel * area` in a 32-bit int, where `area` is the triangle's doubled
// area in half-pixel units (8 x its area in pixels) and `texel` a vertex's
// texture coordinate in texels (up to the texture's width or height). Past
// 2^31 the product wraps and SDL reads far outside the texture: the SEGV
// seen with a 1320-pixel-wide hills picture over a 2900 x 2160 target (or
// garbage drawn, when that memory happens to be mapped). So every triangle
// is cut against tiles small enough for its texture (TileSizeFor), unless
// it is small enough as it is; what
// falls outside the clip disappears. Colors and texture coordinates are
// interpolated along the cut edges. Triangles with non-finite coordinates
// are dropped. Accelerated renderers have no such limit: they clip to the
// target only (NoTiles).
//
// Cuts must not show. SDL truncates every corner to whole pixels and every
// texture coordinate to whole texels, so two pieces meeting along a cut must
// get bit-identical corners there:
//   - a point cut on a tile edge lies exactly on it (not a rounding step
//     inside, which SDL would truncate to the pixel before: a one-pixel gap);
//   - a quad (two triangles sharing a diagonal, with one affine mapping and
//     convex) is cut as one polygon, so the tiles cut only its outline, where
//     the texture coordinate across the edge is constant, and never its
//     diagonal, where both coordinates would be rounded differently on each
//     side (a one-texel step);
//   - only what is too large for its texture is cut at all: SDL's sampler
//     rounds texels per triangle, so even an exact cut through a stretched
//     picture may skip a texel column there.
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class GeometryClipper {
public:
    // The largest tile, for small textures (fewer, larger pieces).
    static constexpr int TileSize = 1024;
    // No tiles: clip to the rectangle only.
    static constexpr int NoTiles = 0;

    // The largest tile whose triangles keep SDL's texel-times-area products
    // inside 32 bits for a texture of this size (texture coordinates within
    // [0, 1]): from TileSize for small textures down to about 180 for a
    // 16384-pixel side.
    static int TileSizeFor(int textureWidth, int textureHeight);

    // Triangles of (vertices, indices) inside `clip`, cut into tiles of
    // `tileSize` pixels aligned on the clip's top-left corner (NoTiles: not
    // cut). With `textureSide` (the texture's larger side) a triangle or quad
    // small enough for that texture stays whole even across a tile edge: the
    // fewer the cuts, the fewer places SDL's rounding can show. Output is
    // appended; output indices point into the output vertices.
    static void Clip(const std::vector<Vertex>& vertices, const std::vector<int>& indices, const PixelRect& clip,
                     std::vector<Vertex>& outVertices, std::vector<int>& outIndices, int tileSize = TileSize,
                     int textureSide = 0);

    // One convex polygon cut by the rectangle (Sutherland-Hodgman).
    static std::vector<Vertex> ClipPolygon(std::vector<Vertex> polygon, const PixelRect& rect);
};

}  // namespace engine
