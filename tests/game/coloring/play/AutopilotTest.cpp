// Camera flights: their end points, the jump's middle key, replaced flights and callbacks.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"

#include "CameraFixture.h"

namespace game::coloring::testing {
namespace {

// Flies an Autopilot by hand against the fixture's pilot. Most tests start a flight, call Advance
// themselves and move `now`, which the autopilot reads through a lambda, so the world need not
// tick and time passes only when a test says so. They check the pilot's target values, which a
// flight writes directly, not the layout that eases after them. The last test instead goes through
// the camera component and lets the world run.
class AutopilotTest : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        autopilot = std::make_unique<Autopilot>(*pilot, [this] { return now; });
        autopilot->SetCurves(AutopilotStyle::Intro, LinearCurves(0.8f));
        autopilot->SetCurves(AutopilotStyle::Outro, LinearCurves(0.5f));
        AutopilotCurves jump;
        jump.m_position = engine::AnimationCurve::Linear(0, 0, 1, 1);
        // The zeros are placeholders: AutoPilotTo writes the start, middle and end scales into
        // these three keys when a jump begins. The curve must already have its middle key, as the
        // two-key case below is refused.
        jump.m_scale = engine::AnimationCurve({{0, 0}, {0.5f, 0}, {1, 0}});
        autopilot->SetCurves(AutopilotStyle::Jump, jump);
    }
    // Steps the flight every 0.1 s until it ends; returns the number of steps.
    int Fly() {
        int steps = 0;
        // The cap of 100 steps ends the loop if a flight never finishes, so the test fails on its
        // checks rather than hanging.
        while (autopilot->IsOnAutopilot() && steps < 100) {
            autopilot->Advance();
            now += 0.1;
            ++steps;
        }
        return steps;
    }
    double now = 10.0;
    std::unique_ptr<Autopilot> autopilot;
};

TEST_F(AutopilotTest, FlightEndsOnTheFirstStepAtItsDurationThenCallsBack) {
    int calls = 0;
    // Page point (0.25, 0.75) lies (-0.25, 0.25) of the page from its centre. At scale 2 the
    // 400-unit page is 800 wide, so that is (-200, 200) units, and the content must move to (200,
    // -200) to centre it.
    autopilot->AutoPilotTo({0.25f, 0.75f}, 2.0f, AutopilotStyle::Intro, [&] { ++calls; });
    autopilot->Advance();  // records the start
    now += 0.4;
    autopilot->Advance();
    // 0.4 s of 0.8 s on a linear curve is half-way, so the scale is 1.5 between 1 and 2.
    EXPECT_NEAR(pilot->TargetScale, 1.5f, 1e-4f);
    EXPECT_NEAR(pilot->TargetPosition.x, 100.0f, 1e-3f);  // half-way to (200, -200)
    EXPECT_EQ(calls, 0);
    // This brings the flight to 0.79 s, just short of its end, so neither the stop nor the
    // callback may come yet.
    now += 0.39;
    autopilot->Advance();
    EXPECT_TRUE(autopilot->IsOnAutopilot());
    now += 0.01;
    autopilot->Advance();
    EXPECT_FALSE(autopilot->IsOnAutopilot());
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(pilot->TargetScale, 2.0f);
    EXPECT_FLOAT_EQ(pilot->TargetPosition.x, 200.0f);
    EXPECT_FLOAT_EQ(pilot->TargetPosition.y, -200.0f);
}

TEST_F(AutopilotTest, ScaleIsClampedAndPositionKeptInsideTheLimits) {
    // The limit on scale applies before the end position is worked out: the corner is half a page
    // off centre, 0.5 * 400 * 2 = 400 units at scale 2, not 1000 at scale 5.
    autopilot->AutoPilotTo({1.0f, 0.0f}, 5.0f, AutopilotStyle::Intro, nullptr);
    Fly();
    EXPECT_FLOAT_EQ(pilot->TargetScale, 2.0f);
    // Page corner (1, 0) would want (-400, 400); the content may only go 200.
    EXPECT_FLOAT_EQ(pilot->TargetPosition.x, -200.0f);
    EXPECT_FLOAT_EQ(pilot->TargetPosition.y, 200.0f);
}

TEST_F(AutopilotTest, JumpZoomsOutHalfWayAndBackIn) {
    pilot->TargetScale = 2.0f;
    autopilot->AutoPilotTo({0.5f, 0.5f}, 2.0f, AutopilotStyle::Jump, nullptr);
    // The keys are read before the first Advance, so they must be filled in by AutoPilotTo itself.
    const auto& keys = autopilot->Curves(AutopilotStyle::Jump)->m_scale.Keys();
    EXPECT_FLOAT_EQ(keys[0].value, 2.0f);
    EXPECT_FLOAT_EQ(keys[1].value, 1.5f);
    EXPECT_FLOAT_EQ(keys[2].value, 2.0f);
    autopilot->Advance();
    // Lands exactly on the middle key at 0.5 s, where the scale has dipped from 2 to 1.5.
    now += 0.5;
    autopilot->Advance();
    EXPECT_FLOAT_EQ(pilot->TargetScale, 1.5f);
    Fly();
    EXPECT_FLOAT_EQ(pilot->TargetScale, 2.0f);
}

TEST_F(AutopilotTest, ANewFlightDropsTheRunningOnesCallback) {
    bool outroDone = false, introDone = false;
    autopilot->AutoPilotTo({0.5f, 0.5f}, 1.0f, AutopilotStyle::Outro, [&] { outroDone = true; });
    autopilot->Advance();
    autopilot->AutoPilotTo({0.5f, 0.5f}, 2.0f, AutopilotStyle::Intro, [&] { introDone = true; });
    Fly();
    EXPECT_FALSE(outroDone);
    EXPECT_TRUE(introDone);

    autopilot->AutoPilotTo({0.5f, 0.5f}, 1.0f, AutopilotStyle::Outro, [&] { outroDone = true; });
    // The second outro is stopped before any step. Its callback sets the same flag as the replaced
    // flight did, so the flag staying false covers both ways of losing a flight.
    autopilot->StopAutopilot();
    EXPECT_FALSE(autopilot->IsOnAutopilot());
    EXPECT_FALSE(outroDone);
}

TEST_F(AutopilotTest, BadCurvesFailClearly) {
    Autopilot bare(*pilot, [] { return 0.0; });
    EXPECT_THROW(bare.AutoPilotTo({0.5f, 0.5f}, 1, AutopilotStyle::Intro, nullptr), engine::InvalidOperationException);
    // LinearCurves gives a scale curve of two keys, which has no middle key for a jump to fill in.
    bare.SetCurves(AutopilotStyle::Jump, LinearCurves(1));  // two keys
    EXPECT_THROW(bare.AutoPilotTo({0.5f, 0.5f}, 1, AutopilotStyle::Jump, nullptr), engine::InvalidOperationException);
}

TEST_F(AutopilotTest, AnimatedReposeFliesBackToTheWholePage) {
    pilot->TargetScale = 2.0f;
    pilot->TargetPosition = {150, -120};
    world.RunFor(0.5);
    bool done = false;
    camera->ReposeAnimated([&] { done = true; });
    // 0.7 s outlasts the longest of the fixture's camera curves, 0.6 s, so the flight must be over
    // and its callback made.
    world.RunFor(0.7);
    EXPECT_TRUE(done);
    // The callback marks the end of the targets' flight; the layout still needs this time to ease
    // onto them.
    world.RunFor(0.5);
    EXPECT_NEAR(camera->CurrentScale(), 1.0f, 1e-3f);
    EXPECT_NEAR(Position().x, 0.0f, 1.0f);
    EXPECT_NEAR(Position().y, 0.0f, 1.0f);
}

}  // namespace
}  // namespace game::coloring::testing
