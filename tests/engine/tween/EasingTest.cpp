/*
 * Checks the easing curves as pure functions from progress to eased value: the ends and the
 * clamping for each value below EaseCount, the midpoint for a chosen set, and the overshoot of two
 * curves that leave the 0 to 1 range.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(EasingTest, EveryEaseStartsAtZeroEndsAtOneAndIsContinuousThere) {
    // Relies on the Ease values running from 0 to EaseCount - 1 without gaps; an ease added within
    // that range is covered without a change here.
    for (int i = 0; i < EaseCount; ++i) {
        Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(Easing::Name(ease));
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f);
        // The formulas themselves must meet the exact ends, not only the clamp.
        EXPECT_NEAR(Easing::Evaluate(ease, 1e-5f), 0.0f, 0.01f);
        // The tolerance leaves room for steep ends: InCirc, 1 - sqrt(1 - t * t), is still about
        // 0.0045 short of 1 here.
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f - 1e-5f), 1.0f, 0.01f);
        // Out of range progress is clamped.
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f);
    }
}

TEST(EasingTest, KnownValuesAtMidpoint) {
    struct Case {
        Ease ease;
        float expected;
    };
    // InQuad is 0.5 * 0.5 = 0.25, OutExpo is 1 - 2^-5 = 0.96875, and InBounce mirrors OutBounce: 1
    // - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.5f},        {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},     {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},    {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
        {Ease::InOutSine, 0.5f},     {Ease::OutExpo, 0.96875f},     {Ease::InCirc, 0.1339746f},
        {Ease::OutBounce, 0.765625f}, {Ease::InBounce, 0.234375f},  {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},     {Ease::InOutElastic, 0.5f},    {Ease::InOutBounce, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Easing::Name(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.expected, 1e-5f);
    }
}

TEST(EasingTest, BackAndElasticOvershoot) {
    float minInBack = 1.0f;
    float maxOutElastic = 0.0f;
    for (int i = 1; i < 100; ++i) {
        float t = i / 100.0f;
        minInBack = std::fmin(minInBack, Easing::Evaluate(Ease::InBack, t));
        maxOutElastic = std::fmax(maxOutElastic, Easing::Evaluate(Ease::OutElastic, t));
    }
    // The sampled extremes must pass the ends by far more than rounding could give.
    EXPECT_LT(minInBack, -0.05f);
    EXPECT_GT(maxOutElastic, 1.05f);
}

}  // namespace
}  // namespace engine
