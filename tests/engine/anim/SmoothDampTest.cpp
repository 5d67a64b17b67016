#include <gtest/gtest.h>

#include "engine/anim/SmoothDamp.h"

using namespace engine;

namespace {

TEST(SmoothDamp, ConvergesWithoutOvershootInAboutTheSmoothTime) {
    float value = 0.0f, velocity = 0.0f, previous = 0.0f;
    const float dt = 1.0f / 60.0f;
    int frames = 0;
    for (; frames < 600 && std::abs(10.0f - value) > 0.01f; ++frames) {
        value = SmoothDamp(value, 10.0f, velocity, 0.3f, dt);
        ASSERT_GE(value, previous) << "moves one way";
        ASSERT_LE(value, 10.0f) << "never passes the target";
        previous = value;
    }
    // A critically damped spring with smoothTime 0.3 is within 0.1% after about 5 smooth times.
    EXPECT_GT(frames, 40);
    EXPECT_LT(frames, 120);
    // Settled, with no speed left.
    for (int i = 0; i < 300; ++i) value = SmoothDamp(value, 10.0f, velocity, 0.3f, dt);
    EXPECT_NEAR(value, 10.0f, 1e-4);
    EXPECT_NEAR(velocity, 0.0f, 1e-3);
}

TEST(SmoothDamp, ZeroDeltaMaxSpeedAndHugeSteps) {
    float velocity = 0.0f;
    EXPECT_EQ(SmoothDamp(3.0f, 10.0f, velocity, 0.3f, 0.0f), 3.0f);
    // With a speed limit of 1 unit/s the first frame moves far less than without.
    float limited = 0.0f, free = 0.0f, v1 = 0.0f, v2 = 0.0f;
    for (int i = 0; i < 30; ++i) {
        limited = SmoothDamp(limited, 100.0f, v1, 0.1f, 1.0f / 60.0f, 1.0f);
        free = SmoothDamp(free, 100.0f, v2, 0.1f, 1.0f / 60.0f);
    }
    EXPECT_LT(limited, 1.0f);
    EXPECT_GT(free, 90.0f);
    velocity = 0.0f;
    float landed = SmoothDamp(0.0f, 1.0f, velocity, 0.1f, 10.0f);
    EXPECT_LE(landed, 1.0f) << "a long stall lands on the target, not past it";
    EXPECT_NEAR(landed, 1.0f, 1e-3f);
}

TEST(SmoothDamp, VectorsConvergeAlongTheStraightLine) {
    Vector3 value{0, 0, 0}, velocity{};
    const Vector3 target{3, -4, 12};
    for (int i = 0; i < 240; ++i) {
        value = SmoothDamp(value, target, velocity, 0.25f, 1.0f / 60.0f);
        // Stays on the segment from the start to the target.
        Vector3 cross = Vector3::Cross(value, target);
        ASSERT_LT(cross.Magnitude(), 1e-3f);
    }
    EXPECT_NEAR(Vector3::Distance(value, target), 0.0f, 1e-3f);
    Vector2 v2{10, 10}, vel2{};
    for (int i = 0; i < 240; ++i) v2 = SmoothDamp(v2, Vector2{0, 0}, vel2, 0.25f, 1.0f / 60.0f);
    EXPECT_LT(v2.Magnitude(), 1e-3f);
}

}  // namespace
