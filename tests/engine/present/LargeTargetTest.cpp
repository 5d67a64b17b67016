// Portrait phone and 4K targets: sprites far larger than the target draw, clipped,
// without crashing SDL's software renderer (which overflows on triangles large
// for their texture).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/present/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// An offscreen target of w x h and a black camera of orthographic size 3.6 over it.
Presenter& OffscreenWithCamera(World& world, int w, int h) {
    auto& presenter = world.System<Presenter>();
    presenter.CreateOffscreen(w, h);
    auto* camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({0, 0, -10});
    camera->m_orthographicSize = 3.6f;
    camera->m_backgroundColor = Color::Black();
    return presenter;
}

// An overlay quad over the whole target whose texture coordinates run from
// -1 to 2: three times the picture across, in both directions.
class OverreachingQuad : public Component, public IDrawable {
public:
    std::shared_ptr<const gfx::Texture> picture;
    void OnEnable() override { GetGameObject()->GetWorld()->System<RenderSystem>().Register(this); }
    void OnDisable() override { GetGameObject()->GetWorld()->System<RenderSystem>().Unregister(this); }
    DrawLayer Layer() const override { return DrawLayer::Overlay; }
    int SortingOrder() const override { return 0; }
    bool IsVisible() const override { return true; }
    void Draw(DrawContext& context) override {
        const float w = float(context.Width()), h = float(context.Height());
        context.List().Begin(picture).AddQuad({{0, 0}, {w, 0}, {w, h}, {0, h}}, {{-1, 2}, {2, 2}, {2, -1}, {-1, -1}},
                                              Color::White());
    }
};

TEST(LargeTargetTest, HugeSpritesFillPhoneAnd4kTargets) {
    struct Size {
        int w, h;
    } sizes[] = {{720, 1280}, {1080, 1920}, {3840, 2160}};
    for (const Size s : sizes) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        World world;
        auto& presenter = OffscreenWithCamera(world, s.w, s.h);
        GameObject* sky = world.CreateGameObject("Sky");
        sky->GetTransform()->SetLocalScale({330, 2.05f, 1});  // the demo's sky: hundreds of screens wide
        // A real picture, so that a bad rasteriser reads (and shows) memory outside it.
        auto picture = std::make_shared<gfx::Texture2D>(512, 256, gfx::Color32{255, 255, 255, 255});
        auto* skyRenderer = sky->AddComponent<SpriteRenderer>();
        skyRenderer->SetSprite(std::make_shared<Sprite>(picture, 250.0f));  // 2.048 x 1.024 units before the scale
        skyRenderer->m_color = Color::Red();
        GameObject* tilted = world.CreateGameObject("Tilted");
        tilted->GetTransform()->SetLocalScale({500, 0.5f, 1});
        tilted->GetTransform()->SetLocalEulerAngles({0, 0, 30});
        tilted->AddComponent<SpriteRenderer>()->m_color = Color::Green();

        const gfx::Texture2D shot = presenter.Capture();
        EXPECT_EQ(shot.GetPixel32(s.w / 2, s.h / 2 + 1).g, 255);  // the tilted band crosses the center
        // Every pixel is the background, the red sky or the green band: nothing else.
        const float pixelsPerUnit = float(s.h) / 7.2f;
        const int skyTop = s.h / 2 + int(1.024f * 2.05f * 0.5f * pixelsPerUnit) - 2;
        const int skyBottom = s.h / 2 - int(1.024f * 2.05f * 0.5f * pixelsPerUnit) + 2;
        int wrong = 0;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                const gfx::Color32 c = shot.GetPixel32(x, y);
                const bool red = c.r == 255 && c.g == 0 && c.b == 0, green = c.g == 255 && c.r == 0 && c.b == 0;
                const bool black = c.r == 0 && c.g == 0 && c.b == 0;
                if (!red && !green && !black) continue;  // antialiased band edges
                if (red && (y > skyTop + 4 || y < skyBottom - 4)) ++wrong;
                if (black && y < skyTop && y > skyBottom) ++wrong;
            }
        EXPECT_LT(wrong, s.w);  // a band edge's worth at most
        EXPECT_GT(presenter.DrawnTriangleCount(), 2);
    }
}

TEST(LargeTargetTest, AWidePictureStretchedOverTheTargetShowsOnlyItsOwnPixels) {
    // The demo's hills: a 1320-pixel-wide picture over the whole of a 2900 x
    // 2160 or 4K target. Large tiles made SDL's texel arithmetic wrap and read
    // far outside the picture (a SEGV, or other memory drawn).
    struct Size {
        int w, h;
    } sizes[] = {{2900, 2160}, {3840, 2160}};
    const gfx::Color32 hill{20, 180, 60, 255};
    for (const Size s : sizes) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        World world;
        auto& presenter = OffscreenWithCamera(world, s.w, s.h);
        GameObject* hills = world.CreateGameObject("Hills");
        hills->GetTransform()->SetLocalScale({1.0f, 3.0f, 1});  // 13.2 x 7.8 units, over the whole target
        auto picture = std::make_shared<gfx::Texture2D>(1320, 260, hill);
        hills->AddComponent<SpriteRenderer>()->SetSprite(std::make_shared<Sprite>(picture, 100.0f));

        const gfx::Texture2D shot = presenter.Capture();
        int wrong = 0;
        for (const gfx::Color32 c : shot.Pixels())
            if (c.r != hill.r || c.g != hill.g || c.b != hill.b) ++wrong;
        EXPECT_EQ(wrong, 0);
    }
}

TEST(LargeTargetTest, TextureCoordinatesOutsideThePictureStretchItsEdges) {
    // SDL's software renderer neither wraps nor clamps texture coordinates:
    // unclamped, the parts outside [0, 1] read memory around the picture.
    World world;
    auto& presenter = world.System<Presenter>();
    presenter.CreateOffscreen(300, 300);
    const gfx::Color32 edge{200, 40, 90, 255};
    auto* quad = world.CreateGameObject("Quad")->AddComponent<OverreachingQuad>();
    quad->picture = std::make_shared<gfx::Texture2D>(64, 64, edge);

    const gfx::Texture2D shot = presenter.Capture();
    int wrong = 0;
    for (const gfx::Color32 c : shot.Pixels())
        if (c.r != edge.r || c.g != edge.g || c.b != edge.b) ++wrong;
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace engine
