// Clipping triangles to the target before SDL sees them: nothing outside, nothing
// lost inside, no piece larger than a tile, attributes interpolated along the cuts.
#include <gtest/gtest.h>

#include <cmath>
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
