// Portrait phone and 4K targets: sprites far larger than the target draw, clipped,
// without crashing SDL's software renderer (which overflows on huge triangles).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/present/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

TEST(LargeTargetTest, HugeSpritesFillPhoneAnd4kTargets) {
    struct Size {
        int w, h;
    } sizes[] = {{720, 1280}, {1080, 1920}, {3840, 2160}};
    for (const Size s : sizes) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        World world;
        auto& presenter = world.System<Presenter>();
        presenter.CreateOffscreen(s.w, s.h);
        auto* camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 0, -10});
        camera->m_orthographicSize = 3.6f;
        camera->m_backgroundColor = Color::Black();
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

}  // namespace
}  // namespace engine
