// Point conversions of the orthographic camera and the choice of the main camera.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(800, 400);  // aspect 2: a size-5 camera shows 20 x 10 units
        camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 0, -10});
    }
    World world;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ConvertsBetweenWorldViewportAndScreen) {
    struct Case {
        Vector3 world;
        Vector3 viewport;
        Vector3 screen;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0.5f, 0.5f, 10}, {400, 200, 10}},
        {{-10, -5, 0}, {0, 0, 10}, {0, 0, 10}},  // bottom-left corner
        {{10, 5, -10}, {1, 1, 0}, {800, 400, 0}},
        {{5, -2.5f, 2}, {0.75f, 0.25f, 12}, {600, 100, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "world " << c.world);
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    }
}

TEST_F(CameraTest, FollowsTheCamerasPositionRotationAndSize) {
    camera->GetTransform()->SetPosition({3, 1, -10});
    camera->m_orthographicSize = 2.5f;  // 10 x 5 units
    ExpectNear(camera->WorldToViewportPoint({3, 1, 0}), {0.5f, 0.5f, 10});
    ExpectNear(camera->WorldToViewportPoint({8, 3.5f, 0}), {1, 1, 10});

    // A camera turned 90 degrees counter-clockwise sees world +y to its right...
    camera->GetTransform()->SetEulerAngles({0, 0, 90});
    ExpectNear(camera->WorldToViewportPoint({3, 6, 0}), {1, 0.5f, 10});
    // ...and the inverse maps back, wherever the point is.
    const Vector3 p{-4.2f, 7.7f, 1.5f};
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p);
    ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(p)), p);
}

// A scene laid out for 9:16 keeps its width on a taller phone, and sees more
// above and below; wider screens and cameras without a minimum are unchanged.
TEST_F(CameraTest, AMinimumAspectKeepsTheWidthOnNarrowerScreens) {
    struct Case {
        int width, height;
        float minAspect;
        float halfWidth, halfHeight;  // of a size-4 camera
    };
    const Case cases[] = {
        {900, 1600, 0.5625f, 2.25f, 4},  // at the minimum itself
        {900, 2000, 0.5625f, 2.25f, 5},  // 9:20 sees 25 % more height
        {1600, 900, 0.5625f, 4 * 16.0f / 9.0f, 4},
        {900, 2000, 0, 1.8f, 4},  // no minimum: the height is kept
    };
    camera->m_orthographicSize = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << ", minimum " << c.minAspect);
        Screen::SetSize(c.width, c.height);
        camera->m_minAspect = c.minAspect;
        ExpectNear(camera->ViewportToWorldPoint({1, 1, 10}), {c.halfWidth, c.halfHeight, 0});
        ExpectNear(camera->WorldToScreenPoint({c.halfWidth, -c.halfHeight, 0}), {float(c.width), 0, 10});
        EXPECT_NEAR(camera->ViewHalfWidth(), c.halfWidth, 1e-4f);
        EXPECT_NEAR(camera->HalfHeightAt(float(c.width) / float(c.height)), c.halfHeight, 1e-4f);
    }
    Screen::SetSize(800, 400);
}

TEST_F(CameraTest, MainIsTheFirstCreatedActiveEnabledCamera) {
    Camera* second = world.CreateGameObject("Second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);

    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    camera->SetEnabled(true);  // re-enabled, it is first again: creation order, not enable order
    EXPECT_EQ(Camera::Main(), camera);

    camera->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), second);
    EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{second});

    world.DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine
