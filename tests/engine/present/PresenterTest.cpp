// Offscreen drawing through SDL's software renderer: what lands on which pixel.
// The fixture's camera shows 10 x 10 world units on a 100 x 100 target, so one
// unit is 10 pixels and the world origin sits at pixel (50, 50).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/gfx/Png.h"
#include "engine/math/Quaternion.h"
#include "engine/present/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using gfx::Color32;

class PresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        presenter = &world.System<Presenter>();
        presenter->CreateOffscreen(100, 100);
        camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 0, -10});
        camera->m_orthographicSize = 5.0f;
        camera->m_backgroundColor = Color::Black();
    }

    // A plain square of `size` units centered at `at`.
    SpriteRenderer* Square(Vector3 at, Vector2 size, Color color, int order = 0) {
        GameObject* go = world.CreateGameObject("Square");
        go->GetTransform()->SetPosition(at);
        go->GetTransform()->SetLocalScale({size.x, size.y, 1});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->m_color = color;
        r->m_sortingOrder = order;
        return r;
    }

    // The pixel under a world point (texture rows count from the bottom).
    Color32 At(const gfx::Texture2D& shot, float worldX, float worldY) const {
        const Vector3 s = camera->WorldToScreenPoint({worldX, worldY, 0});
        return shot.GetPixel32(int(s.x), int(s.y));
    }

    World world;
    Presenter* presenter = nullptr;
    Camera* camera = nullptr;
};

const Color32 Black{0, 0, 0, 255};
const Color32 Red{255, 0, 0, 255};
const Color32 Green{0, 255, 0, 255};
const Color32 Blue{0, 0, 255, 255};

TEST_F(PresenterTest, HigherSortingOrderWinsAndEqualOrdersDrawInCreationOrder) {
    struct Case {
        int firstOrder;
        int secondOrder;
        Color32 expected;  // first is red, second green
    };
    const Case cases[] = {
        {1, 0, Red},     // higher order on top although created first
        {0, 1, Green},
        {-3, -3, Green},  // a tie: the later one draws last
        {5, 5, Green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstOrder << " vs " << c.secondOrder);
        SpriteRenderer* first = Square({0, 0, 0}, {4, 4}, Color::Red(), c.firstOrder);
        SpriteRenderer* second = Square({1, 0, 0}, {4, 4}, Color::Green(), c.secondOrder);
        gfx::Texture2D shot = presenter->Capture();
        EXPECT_EQ(At(shot, 0.5f, 0), c.expected);  // the overlap
        EXPECT_EQ(At(shot, -1.5f, 0), Red);         // only the first
        EXPECT_EQ(At(shot, 2.5f, 0), Green);        // only the second
        EXPECT_EQ(presenter->DrawnSpriteCount(), 2);
        world.DestroyImmediate(first->GetGameObject());
        world.DestroyImmediate(second->GetGameObject());
    }
}

TEST_F(PresenterTest, ColorTintMultipliesTheTextureAndAlphaBlends) {
    camera->m_backgroundColor = Color::FromBytes(0, 0, 200);
    auto gray = std::make_shared<gfx::Texture2D>(8, 8, Color32{200, 200, 200, 255});
    SpriteRenderer* tinted = Square({-2.5f, 0, 0}, {1, 1}, Color(1.0f, 0.5f, 0.0f));
    tinted->SetSprite(std::make_shared<Sprite>(gray, 4.0f));  // 8 px at 4 px/unit: 2 x 2 units
    Square({2.5f, 0, 0}, {2, 2}, Color(1, 0, 0, 0.5f));
    gfx::Texture2D shot = presenter->Capture();

    const Color32 t = At(shot, -2.5f, 0);
    EXPECT_NEAR(t.r, 200, 2);
    EXPECT_NEAR(t.g, 100, 2);
    EXPECT_NEAR(t.b, 0, 2);
    const Color32 half = At(shot, 2.5f, 0);  // half red over the blue background
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.g, 0);
    EXPECT_NEAR(half.b, 100, 2);
    EXPECT_EQ(At(shot, 0, 3), (Color32{0, 0, 200, 255}));  // background
}

TEST_F(PresenterTest, CameraProjectionPlacesSpritesAtTheirPixels) {
    struct Case {
        Vector3 cameraAt;
        float orthographicSize;
        Vector3 spriteAt;
        int pixelX, pixelY;  // where the sprite's center lands, rows from the bottom
    };
    const Case cases[] = {
        {{0, 0, -10}, 5, {2, 3, 0}, 70, 80},
        {{2, 3, -10}, 5, {2, 3, 0}, 50, 50},      // a camera on the sprite centers it
        {{0, 0, -10}, 2.5f, {1, -1, 0}, 70, 30},  // half the size doubles the pixels per unit
    };
    SpriteRenderer* r = Square({}, {1, 1}, Color::White());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sprite at " << c.spriteAt << ", camera at " << c.cameraAt);
        camera->GetTransform()->SetPosition(c.cameraAt);
        camera->m_orthographicSize = c.orthographicSize;
        r->GetTransform()->SetPosition(c.spriteAt);
        gfx::Texture2D shot = presenter->Capture();
        const Color32 white{255, 255, 255, 255};
        EXPECT_EQ(shot.GetPixel32(c.pixelX, c.pixelY), white);
        const int half = int(50.0f / c.orthographicSize * 0.5f);  // half the square in pixels
        EXPECT_EQ(shot.GetPixel32(c.pixelX - half - 2, c.pixelY), Black);
        EXPECT_EQ(shot.GetPixel32(c.pixelX + half + 2, c.pixelY), Black);
        EXPECT_EQ(shot.GetPixel32(c.pixelX, c.pixelY - half - 2), Black);
        EXPECT_EQ(shot.GetPixel32(c.pixelX, c.pixelY + half + 2), Black);
        const Vector3 screen = camera->WorldToScreenPoint(c.spriteAt);
        EXPECT_NEAR(screen.x, c.pixelX, 0.5f);
        EXPECT_NEAR(screen.y, c.pixelY, 0.5f);
    }
}

// On a target narrower than the camera's minimum aspect the drawing shows the
// wider view the camera's point conversions (and so taps) use.
TEST_F(PresenterTest, AMinimumAspectDrawsTheViewTheCameraMapsPointsIn) {
    presenter->CreateOffscreen(50, 100);
    camera->m_minAspect = 1;  // a 0.5 target: 10 x 20 units instead of 5 x 10
    Square({4, 8, 0}, {1, 1}, Color::White());
    gfx::Texture2D shot = presenter->Capture();
    const Vector3 screen = camera->WorldToScreenPoint({4, 8, 0});
    EXPECT_NEAR(screen.x, 45, 0.5f);
    EXPECT_NEAR(screen.y, 90, 0.5f);
    EXPECT_EQ(shot.GetPixel32(45, 90), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(shot.GetPixel32(45, 95), Black);
}

TEST_F(PresenterTest, RotationTurnsTheQuadAboutItsPivot) {
    // A bar 6 units wide and 1 tall; at 90 degrees it stands 6 tall and 1 wide.
    SpriteRenderer* bar = Square({}, {6, 1}, Color::White());
    gfx::Texture2D flat = presenter->Capture();
    EXPECT_EQ(At(flat, 2.5f, 0).r, 255);
    EXPECT_EQ(At(flat, 0, 2.5f).r, 0);

    bar->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    gfx::Texture2D standing = presenter->Capture();
    EXPECT_EQ(At(standing, 2.5f, 0).r, 0);
    EXPECT_EQ(At(standing, 0, 2.5f).r, 255);
    EXPECT_EQ(At(standing, 0, -2.5f).r, 255);

    // A child follows its parent's rotation (the whole world matrix places the corners).
    GameObject* parent = world.CreateGameObject("Parent");
    bar->GetTransform()->SetParent(parent->GetTransform(), false);
    bar->GetTransform()->SetLocalEulerAngles({});
    bar->GetTransform()->SetLocalPosition({});
    parent->GetTransform()->SetLocalEulerAngles({0, 0, -90});
    gfx::Texture2D viaParent = presenter->Capture();
    EXPECT_EQ(At(viaParent, 2.5f, 0).r, 0);
    EXPECT_EQ(At(viaParent, 0, 2.5f).r, 255);
}

TEST_F(PresenterTest, TexturesKeepTheirOrientationAndFlipsMirrorThem) {
    // Quadrants: bottom-left red, bottom-right green, top row blue (rows from the bottom).
    auto texture = std::make_shared<gfx::Texture2D>(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) texture->SetPixel32(x, y, y >= 10 ? Blue : (x < 10 ? Red : Green));
    SpriteRenderer* r = Square({}, {1, 1}, Color::White());
    r->SetSprite(std::make_shared<Sprite>(texture, 4.0f));  // 5 x 5 units
    struct Case {
        bool flipX, flipY;
        Color32 topLeft, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {false, false, Blue, Red, Green},
        {true, false, Blue, Green, Red},
        {false, true, Red, Blue, Blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        r->m_flipX = c.flipX;
        r->m_flipY = c.flipY;
        gfx::Texture2D shot = presenter->Capture();
        EXPECT_EQ(At(shot, -1.2f, 1.2f), c.topLeft);
        EXPECT_EQ(At(shot, -1.2f, -1.2f), c.bottomLeft);
        EXPECT_EQ(At(shot, 1.2f, -1.2f), c.bottomRight);
    }
}

TEST_F(PresenterTest, OnlyActiveEnabledRenderersUnderAnEnabledCameraDraw) {
    Square({-2, 0, 0}, {2, 2}, Color::Red());
    SpriteRenderer* disabled = Square({2, 0, 0}, {2, 2}, Color::Green());
    disabled->SetEnabled(false);
    GameObject* parent = world.CreateGameObject("Hidden");
    SpriteRenderer* underInactive = Square({0, 3, 0}, {2, 2}, Color::Blue());
    underInactive->GetTransform()->SetParent(parent->GetTransform());
    parent->SetActive(false);

    gfx::Texture2D shot = presenter->Capture();
    EXPECT_EQ(presenter->DrawnSpriteCount(), 1);
    EXPECT_EQ(At(shot, -2, 0), Red);
    EXPECT_EQ(At(shot, 2, 0), Black);
    EXPECT_EQ(At(shot, 0, 3), Black);

    parent->SetActive(true);
    disabled->SetEnabled(true);
    shot = presenter->Capture();
    EXPECT_EQ(presenter->DrawnSpriteCount(), 3);
    EXPECT_EQ(At(shot, 2, 0), Green);
    EXPECT_EQ(At(shot, 0, 3), Blue);

    // Without a camera only the clear color remains, and the log says why.
    ScopedLogCapture cap;
    camera->SetEnabled(false);
    shot = presenter->Capture();
    EXPECT_EQ(presenter->DrawnSpriteCount(), 0);
    EXPECT_EQ(At(shot, -2, 0), Black);
    EXPECT_TRUE(cap->Contains(LogLevel::Warning, "No active camera"));
}

TEST_F(PresenterTest, MissingSpriteIsLoggedOnceAndDrawsNothing) {
    ScopedLogCapture cap;
    SpriteRenderer* r = Square({}, {1, 1}, Color::White());
    r->m_sprite = "sprites/does-not-exist.png";
    presenter->Capture();
    presenter->Capture();
    EXPECT_EQ(presenter->DrawnSpriteCount(), 0);
    EXPECT_EQ(cap->Count(LogLevel::Error), 1u);
    EXPECT_TRUE(cap->Contains(LogLevel::Error, "sprites/does-not-exist.png"));
}

// --- screenshots --------------------------------------------------------------------

using testing_support::TempFolder;

TEST_F(PresenterTest, ScreenshotWritesAPngOfTheTarget) {
    TempFolder tmp;
    presenter->CreateOffscreen(64, 48);
    Square({1, 1, 0}, {2, 2}, Color::Green());
    const auto path = tmp.Path() / "shots" / "frame.png";  // the folder is made on demand
    presenter->Screenshot(path);

    gfx::Texture2D png = gfx::Png::Load(path);
    ASSERT_EQ(png.Width(), 64);
    ASSERT_EQ(png.Height(), 48);
    gfx::Texture2D shot = presenter->Capture();
    EXPECT_EQ(png.GetPixels32(), shot.GetPixels32());
    EXPECT_EQ(At(png, 1, 1), Green);
    EXPECT_EQ(At(png, -1, -1), Black);
}

TEST_F(PresenterTest, HeadlessFramesDrawOnlyWhenAScreenshotIsAsked) {
    TempFolder tmp;
    SpriteRenderer* r = Square({}, {2, 2}, Color::Red());
    world.Tick();
    EXPECT_EQ(presenter->DrawnSpriteCount(), 0);

    const auto path = tmp.Path() / "next.png";
    presenter->RequestScreenshot(path);
    EXPECT_TRUE(presenter->ScreenshotPending());
    r->m_color = Color::Blue();  // a change in this frame shows in its screenshot
    EXPECT_FALSE(std::filesystem::exists(path));
    world.Tick();
    EXPECT_FALSE(presenter->ScreenshotPending());
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(presenter->DrawnSpriteCount(), 1);
    EXPECT_EQ(At(gfx::Png::Load(path), 0, 0), Blue);
}

TEST_F(PresenterTest, WindowTargetDrawsTheSameAndScreenshotsBeforePresenting) {
    // Under SDL's dummy video driver (as the tests run) a window draws into memory.
    try {
        presenter->OpenWindow("test", 64, 48, false);
    } catch (const InvalidOperationException& e) {
        GTEST_SKIP() << "no window here: " << e.what();
    }
    EXPECT_EQ(presenter->Target(), Presenter::TargetKind::Window);
    TempFolder tmp;
    Square({1, 1, 0}, {2, 2}, Color::Green());
    presenter->RequestScreenshot(tmp.Path() / "window.png");
    world.Tick();
    EXPECT_EQ(presenter->DrawnSpriteCount(), 1);
    gfx::Texture2D png = gfx::Png::Load(tmp.Path() / "window.png");
    ASSERT_EQ(png.Width(), presenter->Width());
    ASSERT_EQ(png.Height(), presenter->Height());
    EXPECT_EQ(At(png, 1, 1), Green);
    EXPECT_EQ(At(png, -1, -1), Black);
    world.Tick();  // windows draw every frame, asked or not
    EXPECT_EQ(presenter->DrawnSpriteCount(), 1);
}

TEST_F(PresenterTest, RenderWithoutATargetFails) {
    presenter->Close();
    EXPECT_THROW(presenter->Render(), InvalidOperationException);
    EXPECT_THROW(presenter->CreateOffscreen(0, 10), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace engine
