// The shipped demo scene loads through the build list and draws, and the
// Spinner that keeps it moving turns things as documented.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/present/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Spinner.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

TEST(DemoSceneTest, LoadsFromTheBuildListAndDrawsEverySprite) {
    ScopedLogCapture cap;
    World world;
    auto& presenter = world.System<Presenter>();
    presenter.CreateOffscreen(320, 180);
    world.Scenes().SetBuildList(BuildList::FromFile(Content::Root() / "scenes" / "build.json"));
    auto load = world.Scenes().LoadSceneAsync("demo");
    ASSERT_TRUE(world.RunUntil([&] { return load->IsDone(); }, 10));
    ASSERT_EQ(load->Error(), "");
    world.RunFor(0.5);

    ASSERT_NE(Camera::Main(), nullptr);
    const auto renderers = world.System<RenderSystem>().Sorted();
    EXPECT_GE(renderers.size(), 30u);
    const gfx::Texture2D shot = presenter.Capture();
    EXPECT_EQ(presenter.DrawnSpriteCount(), int(renderers.size()));  // every sprite file loaded
    EXPECT_EQ(cap->Count(LogLevel::Error), 0u);
    EXPECT_EQ(cap->Count(LogLevel::Warning), 0u);

    // The moon is pale and bright against the dark sky.
    const GameObject* moon = GameObject::Find("Moon");
    ASSERT_NE(moon, nullptr);
    const Vector3 at = Camera::Main()->WorldToScreenPoint(moon->GetTransform()->Position());
    const gfx::Color32 moonPixel = shot.GetPixel32(int(at.x), int(at.y));
    EXPECT_GT(moonPixel.r + moonPixel.g + moonPixel.b, 3 * 180);
    const gfx::Color32 sky = shot.GetPixel32(2, 178);
    EXPECT_LT(sky.r + sky.g + sky.b, 3 * 60);
}

TEST(SpinnerTest, SpinsSteadilyOrSwingsAroundItsStartAngle) {
    struct Case {
        float degreesPerSecond, swingDegrees, swingFrequency;
        float startAngle;
        double seconds;
        float expectedAngle;  // 0..360
    };
    const Case cases[] = {
        {90, 0, 0, 0, 1.0, 90},
        {-45, 0, 0, 10, 2.0, 280},
        {0, 30, 0.5f, 20, 0.5, 50},  // a quarter cycle: the full swing one way
        {0, 30, 0.5f, 20, 1.5, 350},  // three quarters: the full swing the other way
        {0, 30, 0.5f, 20, 2.0, 20},   // a whole cycle: back at the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degreesPerSecond << " deg/s, swing " << c.swingDegrees << ", " << c.seconds << " s");
        World world;
        GameObject* go = world.CreateGameObject("Spun");
        go->GetTransform()->SetLocalEulerAngles({0, 0, c.startAngle});
        auto* spinner = go->AddComponent<Spinner>();
        spinner->m_degreesPerSecond = c.degreesPerSecond;
        spinner->m_swingDegrees = c.swingDegrees;
        spinner->m_swingFrequency = c.swingFrequency;
        world.Tick(0.0);  // Start reads the start angle
        const int frames = int(std::lround(c.seconds * 60));
        for (int i = 0; i < frames; ++i) world.Tick(1.0 / 60.0);
        const float angle = go->GetTransform()->LocalEulerAngles().z;
        EXPECT_NEAR(std::remainder(angle - c.expectedAngle, 360.0f), 0.0f, 0.1f);
    }
}

}  // namespace
}  // namespace engine
