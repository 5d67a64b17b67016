// Geometry is cut into tiles before SDL's software renderer sees it; the cuts
// must not show. A semi-transparent quad over black blends each pixel exactly
// once, so a gap (black) or an overlap (twice as bright) along a cut stands
// out. A quad small enough for its texture is not cut at all, so a gradient
// picture runs on across a tile edge without a skipped texel.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gfx/Texture2D.h"
#include "engine/present/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "support/OverlayQuad.h"

namespace engine {
namespace {

using Quad = test_support::OverlayQuad;

struct QuadCase {
    const char* name;
    Vector2 corners[4];
};

// Quads over the 1080 x 1920 portrait target, each crossing the tile edges at
// x = 1024 and y = 1024.
const QuadCase Cases[] = {
    {"whole target", {{0, 0}, {1080, 0}, {1080, 1920}, {0, 1920}}},
    {"fractional corners", {{13.3f, 7.6f}, {1071.7f, 7.6f}, {1071.7f, 1903.2f}, {13.3f, 1903.2f}}},
    {"tilted", {{60, 20}, {1070, 80}, {1010, 1900}, {0, 1840}}},
};

// Inside the quad, at least `margin` pixels from each of its edges.
bool DeepInside(const Vector2 (&c)[4], float x, float y, float margin) {
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = c[i], b = c[(i + 1) % 4];
        const Vector2 edge = b - a;
        const float cross = edge.x * (y - a.y) - edge.y * (x - a.x);  // > 0 inside, corners clockwise on screen
        if (cross / std::sqrt(edge.x * edge.x + edge.y * edge.y) < margin) return false;
    }
    return true;
}

struct Scene {
    World world;
    Quad* quad = nullptr;
    Scene() {
        world.System<Presenter>().CreateOffscreen(1080, 1920);
        auto* camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
        camera->m_backgroundColor = Color::Black();
        quad = world.CreateGameObject("Quad")->AddComponent<Quad>();
    }
};

TEST(TileSeamTest, HalfTransparentQuadBlendsEveryPixelOnceAcrossTileEdges) {
    for (const QuadCase& c : Cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        // Wide enough that every quad here must be cut in tiles.
        scene.quad->picture = std::make_shared<gfx::Texture2D>(2048, 2, gfx::Color32{255, 255, 255, 255});
        std::copy(std::begin(c.corners), std::end(c.corners), scene.quad->corners);
        scene.quad->color = Color(1, 1, 1, 0.5f);
        const gfx::Texture2D shot = scene.world.System<Presenter>().Capture();
        const int expected = shot.GetPixel32(540, 960).r;  // y up in the capture; the center either way
        EXPECT_NEAR(expected, 128, 2);
        int wrong = 0;
        for (int y = 0; y < 1920; ++y)
            for (int x = 0; x < 1080; ++x)
                if (DeepInside(c.corners, float(x) + 0.5f, float(1919 - y) + 0.5f, 1.5f) &&
                    std::abs(int(shot.GetPixel32(x, y).r) - expected) > 1)
                    ++wrong;
        EXPECT_EQ(wrong, 0);
    }
}

TEST(TileSeamTest, GradientRunsOnAcrossTileEdges) {
    // 256 texels across, red = column: a seam shows as a step back or a jump.
    // Over the whole target that is still small enough to draw uncut.
    auto picture = std::make_shared<gfx::Texture2D>(256, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 256; ++x) picture->SetPixel32(x, y, {uint8_t(x), 0, 0, 255});
    picture->Apply();
    for (const QuadCase& c : Cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.quad->picture = picture;
        std::copy(std::begin(c.corners), std::end(c.corners), scene.quad->corners);
        const gfx::Texture2D shot = scene.world.System<Presenter>().Capture();
        int wrong = 0;
        for (int y = 0; y < 1920; ++y)
            for (int x = 1; x < 1080; ++x) {
                const float py = float(1919 - y) + 0.5f;
                if (!DeepInside(c.corners, float(x) - 0.5f, py, 2.5f) || !DeepInside(c.corners, float(x) + 0.5f, py, 2.5f))
                    continue;
                const int step = int(shot.GetPixel32(x, y).r) - int(shot.GetPixel32(x - 1, y).r);
                if (step < 0 || step > 1) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace engine
