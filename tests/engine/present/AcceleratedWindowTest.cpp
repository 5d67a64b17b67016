// The accelerated renderer (OpenGL through Mesa under Xvfb here) must draw
// what SDL's software renderer draws: textures the same way up, plain shapes,
// blending and covers. Run in a window by the Xvfb CTest; skipped where only
// the software renderer is available (the dummy video driver, no GL).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gfx/Texture2D.h"
#include "engine/present/Presenter.h"
#include "support/OverlayQuad.h"

namespace engine {
namespace {

using gfx::Color32;
using test_support::OverlayQuad;

// The same frame in a window or offscreen: a picture of four colored quarters
// over the left half (8 x 8 texels: SDL's software sampler shortchanges the
// last texel of a row or column, so one texel a quarter would not do),
// a translucent plain square over it and an opaque one on the right.
gfx::Texture2D Draw(bool window, std::string& renderer) {
    World world;
    auto& presenter = world.System<Presenter>();
    if (window)
        presenter.OpenWindow("accelerated", 64, 48, false);
    else
        presenter.CreateOffscreen(64, 48);
    renderer = presenter.RendererName();
    auto picture = std::make_shared<gfx::Texture2D>(8, 8);
    picture->SetFilterMode(gfx::FilterMode::Point);
    const Color32 quarters[2][2] = {{{0, 0, 255, 255}, {255, 255, 255, 255}},  // bottom (row 0): left, right
                                    {{255, 0, 0, 255}, {0, 255, 0, 255}}};     // top: left, right
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) picture->SetPixel32(x, y, quarters[y / 4][x / 4]);
    picture->Apply();
    auto* quad = world.CreateGameObject("Picture")->AddComponent<OverlayQuad>();
    quad->picture = picture;
    quad->Place(0, 0, 32, 48);
    auto* veil = world.CreateGameObject("Veil")->AddComponent<OverlayQuad>();
    veil->Place(4, 20, 28, 28);
    veil->color = Color(0, 0, 0, 0.5f);
    veil->order = 1;
    auto* solid = world.CreateGameObject("Solid")->AddComponent<OverlayQuad>();
    solid->Place(32, 0, 64, 48);
    solid->color = Color(1, 0.5f, 0, 1);
    solid->order = 2;
    return presenter.Capture();
}

TEST(AcceleratedWindowTest, DrawsLikeTheSoftwareRenderer) {
    std::string accelerated, software;
    gfx::Texture2D windowShot(1, 1), offscreenShot(1, 1);
    try {
        windowShot = Draw(true, accelerated);
    } catch (const InvalidOperationException& e) {
        GTEST_SKIP() << "no window here: " << e.what();
    }
    if (accelerated == "software") GTEST_SKIP() << "only the software renderer here";
    offscreenShot = Draw(false, software);
    ASSERT_EQ(windowShot.Width(), offscreenShot.Width());
    ASSERT_EQ(windowShot.Height(), offscreenShot.Height());
    // Pixel centers away from edges (the two rasterisers may differ on edge pixels).
    const int points[][2] = {{8, 40}, {24, 40}, {8, 6}, {24, 6}, {10, 25}, {48, 24}};
    for (const auto& p : points) {
        SCOPED_TRACE(::testing::Message() << accelerated << " at " << p[0] << "," << p[1]);
        const Color32 a = windowShot.GetPixel32(p[0], p[1]), b = offscreenShot.GetPixel32(p[0], p[1]);
        EXPECT_NEAR(a.r, b.r, 2);
        EXPECT_NEAR(a.g, b.g, 2);
        EXPECT_NEAR(a.b, b.b, 2);
    }
    EXPECT_EQ(windowShot.GetPixel32(8, 40), (Color32{255, 0, 0, 255}));  // top-left stays top-left
}

// A layer mostly transparent (a page being colored) is cut to the box around
// its visible texels on the accelerated renderer: the pixels must stay those
// of the whole quad, bilinear bleed past the box's edge included, magnified,
// minified or mirrored; one showing no texel is not drawn at all.
TEST(AcceleratedWindowTest, QuadsCutToTheirVisibleTexelsDrawTheSamePixels) {
    struct Case {
        const char* name;
        int patchX, patchY;  // the visible 3 x 3 texels' corner (-1: none)
        float x0, y0, x1, y1;  // where the quad goes
    } cases[] = {
        {"magnified, patch inside", 12, 17, 0, 0, 96, 96},
        {"magnified, patch at a corner", 0, 29, 0, 0, 96, 96},
        {"minified", 20, 5, 30, 30, 50, 50},
        {"mirrored, partly off the target", 12, 17, 80, -20, -20, 80},
        {"nothing visible", -1, -1, 0, 0, 96, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        auto& presenter = world.System<Presenter>();
        try {
            presenter.OpenWindow("cut to visible texels", 96, 96, false);
        } catch (const InvalidOperationException& e) {
            GTEST_SKIP() << "no window here: " << e.what();
        }
        if (presenter.RendererName() == "software") GTEST_SKIP() << "only the software renderer here";
        // Under it a gradient, so that a blend in the wrong place shows.
        auto ground = std::make_shared<gfx::Texture2D>(2, 2);
        ground->SetPixel32(0, 0, {255, 0, 0, 255});
        ground->SetPixel32(1, 0, {0, 255, 0, 255});
        ground->SetPixel32(0, 1, {0, 0, 255, 255});
        ground->SetPixel32(1, 1, {255, 255, 255, 255});
        ground->Apply();
        auto* under = world.CreateGameObject("Ground")->AddComponent<OverlayQuad>();
        under->picture = ground;
        under->Place(0, 0, 96, 96);
        auto layer = std::make_shared<gfx::Texture2D>(32, 32, Color32{200, 100, 50, 0});
        if (c.patchX >= 0)
            for (int y = c.patchY; y < c.patchY + 3; ++y)
                for (int x = c.patchX; x < c.patchX + 3; ++x) layer->SetPixel32(x, y, {20, 40, 60, 200});
        layer->Apply();
        auto* over = world.CreateGameObject("Layer")->AddComponent<OverlayQuad>();
        over->picture = layer;
        over->Place(c.x0, c.y0, c.x1, c.y1);
        over->order = 1;

        presenter.SetCulling(false);
        const gfx::Texture2D whole = presenter.Capture();
        presenter.SetCulling(true);
        const gfx::Texture2D cut = presenter.Capture();
        EXPECT_EQ(presenter.CulledCommandCount(), c.patchX < 0 ? 1 : 0);
        int differing = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                const Color32 a = whole.GetPixel32(x, y), b = cut.GetPixel32(x, y);
                differing += std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1;
            }
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
}  // namespace engine
