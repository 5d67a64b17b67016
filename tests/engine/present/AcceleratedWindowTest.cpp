// The accelerated renderer (OpenGL through Mesa under Xvfb here) must draw
// what SDL's software renderer draws: textures the same way up, plain shapes,
// blending and covers. Run in a window by the Xvfb CTest; skipped where only
// the software renderer is available (the dummy video driver, no GL).
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
