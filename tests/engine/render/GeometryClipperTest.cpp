// Clipping triangles to the target before SDL sees them: nothing outside, nothing
// lost inside, no piece larger than a tile, attributes interpolated along the cuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/render/GeometryClipper.h"

namespace engine {
namespace {

float Area(const std::vector<Vertex>& v, const std::vector<int>& idx) {
    double sum = 0;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vector2 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
        sum += std::fabs(double((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x))) * 0.5;
    }
    return float(sum);
}

TEST(GeometryClipperTest, AHugeQuadBecomesTileSizedPiecesCoveringExactlyTheTarget) {
    // A background sprite 40 times wider than a 3840 x 2160 target, as a wide sky is.
    const std::vector<Vertex> quad = {{{-80000, -500}, Color::White(), {0, 1}}, {{80000, -500}, Color::White(), {1, 1}},
                                      {{80000, 3000}, Color::White(), {1, 0}}, {{-80000, 3000}, Color::White(), {0, 0}}};
    const std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    std::vector<Vertex> out;
    std::vector<int> outIdx;
    GeometryClipper::Clip(quad, indices, {0, 0, 3840, 2160}, out, outIdx);

    EXPECT_NEAR(Area(out, outIdx), 3840.0f * 2160.0f, 10.0f);
    for (size_t t = 0; t + 2 < outIdx.size(); t += 3) {
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (int k = 0; k < 3; ++k) {
            const Vector2 p = out[outIdx[t + k]].position;
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        ASSERT_GE(x0, 0.0f);
        ASSERT_LE(x1, 3840.0f);
        ASSERT_GE(y0, 0.0f);
        ASSERT_LE(y1, 2160.0f);
        ASSERT_LE(x1 - x0, float(GeometryClipper::TileSize));
        ASSERT_LE(y1 - y0, float(GeometryClipper::TileSize));
    }
    // Texture coordinates follow the cut: the target's left edge sits at u = 0.5 + 0 / 160000.
    for (const Vertex& v : out) EXPECT_NEAR(v.uv.x, 0.5f + v.position.x / 160000.0f, 1e-4f);
}

// The largest `texel * area` product SDL 2.26's software renderer forms in a
// 32-bit int for these triangles: corners truncated to whole pixels and
// doubled, texels truncated from the texture coordinates, the largest texel
// reduced by one.
int64_t LargestSdlTexelProduct(const std::vector<Vertex>& v, const std::vector<int>& idx, int tw, int th) {
    int64_t largest = 0;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        int64_t dx[3], dy[3], sx[3], sy[3];
        for (int k = 0; k < 3; ++k) {
            const Vertex& p = v[size_t(idx[t + size_t(k)])];
            dx[k] = int64_t(p.position.x) * 2;
            dy[k] = int64_t(p.position.y) * 2;
            sx[k] = int64_t(std::clamp(p.uv.x, 0.0f, 1.0f) * float(tw));
            sy[k] = int64_t(std::clamp(1.0f - p.uv.y, 0.0f, 1.0f) * float(th));
        }
        const int64_t area = std::llabs((dx[1] - dx[0]) * (dy[2] - dy[0]) - (dy[1] - dy[0]) * (dx[2] - dx[0]));
        const int64_t texel = std::max({sx[0], sx[1], sx[2], sy[0], sy[1], sy[2]});
        largest = std::max(largest, texel * area);
    }
    return largest;
}

TEST(GeometryClipperTest, TilesForATextureKeepSdlsTexelProductsInside32Bits) {
    // A picture stretched over a 3840 x 2160 target, as the demo's sky and hills are.
    struct Case {
        int w, h;
    } cases[] = {{4, 360}, {1320, 260}, {4096, 4096}, {16384, 64}};
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const std::vector<Vertex> quad = {{{-300, -200}, Color::White(), {0, 1}}, {{4100, -200}, Color::White(), {1, 1}},
                                          {{4100, 2400}, Color::White(), {1, 0}}, {{-300, 2400}, Color::White(), {0, 0}}};
        std::vector<Vertex> out;
        std::vector<int> idx;
        const int tile = GeometryClipper::TileSizeFor(c.w, c.h);
        GeometryClipper::Clip(quad, {0, 1, 2, 0, 2, 3}, {0, 0, 3840, 2160}, out, idx, tile);
        EXPECT_NEAR(Area(out, idx), 3840.0f * 2160.0f, 10.0f);
        EXPECT_LT(LargestSdlTexelProduct(out, idx, c.w, c.h), int64_t(1) << 31);
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
            for (size_t k = 0; k < 3; ++k) {
                const Vector2 p = out[size_t(idx[t + k])].position;
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
            ASSERT_LE(x1 - x0, float(tile));
            ASSERT_LE(y1 - y0, float(tile));
        }
    }
    // Small textures keep the largest tiles; each size only shrinks them.
    EXPECT_EQ(GeometryClipper::TileSizeFor(4, 360), GeometryClipper::TileSize);
    EXPECT_GT(GeometryClipper::TileSizeFor(1320, 260), GeometryClipper::TileSizeFor(4096, 4096));
}

TEST(GeometryClipperTest, PartlyOutsideKeepsTheInsideAndInterpolatesColor) {
    const std::vector<Vertex> tri = {{{-10, 0}, Color(0, 0, 0, 1), {}}, {{10, 0}, Color(1, 1, 1, 1), {}},
                                     {{-10, 20}, Color(0, 0, 0, 1), {}}};
    std::vector<Vertex> out;
    std::vector<int> idx;
    GeometryClipper::Clip(tri, {0, 1, 2}, {0, 0, 100, 100}, out, idx);
    EXPECT_NEAR(Area(out, idx), 50.0f, 1e-3f);  // the part right of x = 0: a 10 x 10 triangle
    for (const Vertex& v : out) {
        EXPECT_GE(v.position.x, 0.0f);
        EXPECT_NEAR(v.color.r, (v.position.x + 10) / 20, 1e-5f);
    }
}

TEST(GeometryClipperTest, OutsideBrokenAndDegenerateInputDrawsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Vertex> v = {{{200, 200}, {}, {}}, {{300, 200}, {}, {}}, {{200, 300}, {}, {}},
                                   {{nan, 0}, {}, {}},   {{inf, 5}, {}, {}},   {{5, 5}, {}, {}}};
    std::vector<Vertex> out;
    std::vector<int> idx;
    GeometryClipper::Clip(v, {0, 1, 2, 3, 4, 5, 0, 1, 99, 5, 5, 5}, {0, 0, 100, 100}, out, idx);
    EXPECT_TRUE(idx.empty());
    GeometryClipper::Clip(v, {0, 1, 2}, {0, 0, 0, 0}, out, idx);
    EXPECT_TRUE(idx.empty());
}

}  // namespace
}  // namespace engine
