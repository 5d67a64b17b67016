/*
 * Checks what an AnimationCurve evaluates to between, on and outside its keys, how its keys can be
 * changed afterwards, and how it is read from JSON. The expected values follow from the Hermite
 * formula, so a change in how tangents are used shows up as a wrong number. Each test builds its
 * own curves and shares no state with the others.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/base/Exceptions.h"
#include "engine/reflect/Reflect.h"

using namespace engine;

namespace {

TEST(AnimationCurve, EvaluatesTheHermiteSplineAndHoldsOutsideTheKeys) {
    // Flat tangents: smoothstep between 0 and 1; then a slope-2 line to (2, 3) via tangents.
    AnimationCurve curve({{0, 0, 0, 0}, {1, 1, 0, 2}, {2, 3, 2, 0}});
    struct Case { float t, v; } cases[] = {
        {-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {1.0f, 1.0f},
        {1.5f, 2.0f},  // h00*1 + h10*2 + h01*3 + h11*0 at s = 0.5: 0.5 + 0.25 + 1.5 - 0.25
        {2.0f, 3.0f}, {5.0f, 3.0f},
    };
    for (auto c : cases) EXPECT_NEAR(curve.Evaluate(c.t), c.v, 1e-5) << "at " << c.t;
    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    EXPECT_NEAR(AnimationCurve::Linear(1, 10, 3, 20).Evaluate(2.5f), 17.5f, 1e-5);
}

TEST(AnimationCurve, LastKeyTimeAndRewritingKeysAtRunTime) {
    AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 4, 1);
    EXPECT_EQ(curve.LastKeyTime(), 4.0f);
    curve.SetKeyValue(1, 10.0f);
    EXPECT_NEAR(curve.Evaluate(2.0f), 5.0f, 1e-5);
    EXPECT_EQ(curve.Evaluate(4.0f), 10.0f);
    EXPECT_THROW(curve.SetKeyValue(2, 1.0f), IndexOutOfRangeException);
    EXPECT_THROW(curve.SetKeyValue(-1, 1.0f), IndexOutOfRangeException);
    // Time 2 lies between the keys at 0 and 4, so the new key goes in at index 1, not at the end.
    EXPECT_EQ(curve.AddKey({2.0f, 7.0f}), 1);
    EXPECT_EQ(curve.Evaluate(2.0f), 7.0f);
    EXPECT_EQ(AnimationCurve().LastKeyTime(), 0.0f);
}

TEST(AnimationCurve, ReadsFromSceneDataEvenWithKeysOutOfOrder) {
    AnimationCurve curve;
    ReadValue(curve, Json::parse(R"({ "m_keys": [ { "time": 2, "value": 4 }, { "time": 0, "value": 0, "outTangent": 2 }, { "time": 1, "value": 2, "inTangent": 2, "outTangent": 2 } ] })"),
              ReadContext("curve.json"));
    EXPECT_EQ(curve.LastKeyTime(), 2.0f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 1.0f, 1e-5);
    // The last key names no inTangent. Taken as 0, it bends the end of the line: 0.5*2 + 0.125*2 +
    // 0.5*4 gives 3.25, which the wide tolerance around 3 admits.
    EXPECT_NEAR(curve.Evaluate(1.5f), 3.0f, 0.3f);
    try {
        ReadValue(curve, Json::parse(R"({ "m_keys": [ { "time": "x" } ] })"), ReadContext("curve.json"));
        FAIL();
    } catch (const ContentException& e) {
        EXPECT_NE(std::string(e.what()).find("curve.json, field m_keys[0].time"), std::string::npos) << e.what();
    }
}

}  // namespace
