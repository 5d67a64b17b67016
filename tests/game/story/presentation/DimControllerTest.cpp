// The shadow and curtain overlays: one fade per balanced run of holds, input
// blocking that follows the latest call, the curtain's delay, and the waits.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/story/presentation/DimController.h"

namespace {

using game::story::DimController;

// Wires one controller to two plain images. The tests read the images' alpha and raycast flag, so
// they check what the player would see and touch as well as the hold counts.
class DimControllerTest : public ::testing::Test {
protected:
    DimControllerTest() {
        // Made inactive so that its fields are set before it wakes, as a scene does.
        engine::GameObject* go = world.CreateGameObject("Dim");
        go->SetActive(false);
        shadow = world.CreateGameObject("Shadow")->AddComponent<engine::Image>();
        curtain = world.CreateGameObject("Curtain")->AddComponent<engine::Image>();
        // Both start opaque, so the zero alpha seen after waking must come from the controller.
        shadow->SetColor({0, 0, 0, 1});
        curtain->SetColor({0, 0, 0, 1});
        dim = go->AddComponent<DimController>();
        dim->m_shadow = shadow;
        dim->m_curtain = curtain;
        go->SetActive(true);
        world.Tick();
    }
    // Frames of 1/60 s until `seconds` of game time have passed.
    void Run(double seconds) {
        // Adding a half rounds to the nearest frame: 0.18 s is 10.8 frames and runs 11, where
        // plain truncation would run 10.
        for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i) world.Tick();
    }

    engine::World world;
    engine::Image* shadow = nullptr;
    engine::Image* curtain = nullptr;
    DimController* dim = nullptr;
};

TEST_F(DimControllerTest, StartsOffAndLetsTapsThrough) {
    EXPECT_EQ(shadow->GetColor().a, 0.0f);
    EXPECT_EQ(curtain->GetColor().a, 0.0f);
    EXPECT_FALSE(shadow->RaycastTarget());
}

TEST_F(DimControllerTest, NestedHoldsFadeOnceInAndOnceOut) {
    // Counters rather than flags, so a callback made twice would be caught.
    int calls[4] = {0, 0, 0, 0};
    dim->Shadow(true, [&] { ++calls[0]; });
    dim->Shadow(true, [&] { ++calls[1]; });
    EXPECT_EQ(calls[0], 0) << "the first hold calls back when the fade has ended";
    EXPECT_EQ(calls[1], 1) << "a second hold calls back at once";
    Run(0.3);
    EXPECT_EQ(calls[0], 1);
    // A held shadow stops at half opacity, whereas a held curtain goes to 1.
    EXPECT_FLOAT_EQ(shadow->GetColor().a, 0.5f);

    dim->Shadow(false, [&] { ++calls[2]; });
    EXPECT_EQ(calls[2], 1) << "a release while another caller holds it does not fade";
    EXPECT_FLOAT_EQ(shadow->GetColor().a, 0.5f);
    EXPECT_FALSE(shadow->RaycastTarget()) << "blocking follows the latest call";

    // Takes the count from 1 to 0, and only that step starts the fade out.
    dim->Shadow(false, [&] { ++calls[3]; });
    Run(0.1);
    EXPECT_GT(shadow->GetColor().a, 0.0f) << "the last release fades out over 0.25 s";
    Run(0.2);
    EXPECT_EQ(calls[3], 1);
    EXPECT_EQ(shadow->GetColor().a, 0.0f);
    EXPECT_EQ(dim->ShadowCount(), 0);
}

TEST_F(DimControllerTest, CurtainWaitsItsDelayThenFades) {
    bool done = false;
    dim->Curtain(true, 0.2f, [&] { done = true; });
    Run(0.18);
    EXPECT_EQ(curtain->GetColor().a, 0.0f) << "nothing moves during the delay";
    // Now 23 frames or 0.38 s in, part way through a fade that runs from 0.2 s to 0.45 s.
    Run(0.2);
    EXPECT_FALSE(done);
    EXPECT_GT(curtain->GetColor().a, 0.0f);
    Run(0.1);  // 0.48 s in all: the fade ended at 0.45 s
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(curtain->GetColor().a, 1.0f);
    EXPECT_TRUE(curtain->RaycastTarget());
}

TEST_F(DimControllerTest, CurtainWaitEndsWhenOpaqueOrAtOnceWhenHeld) {
    engine::Routine wait = dim->CurtainWait(true);
    // The test steps the routine by hand, as the world is not running it. This first step takes
    // the hold, starts the fade and stops at the wait polled below.
    wait.MoveNext();
    int frames = 0;
    engine::RoutineClock clock;
    // The limit turns a wait that never ends into a failed check instead of a hang.
    while (!wait.IsWaitOver(clock) && frames < 100) {
        world.Tick();
        ++frames;
    }
    EXPECT_FLOAT_EQ(curtain->GetColor().a, 1.0f) << "the wait ends with the curtain fully down";
    // The 0.25 s fade is 15 frames; one frame of slack is allowed.
    EXPECT_GE(frames, 14);

    engine::Routine again = dim->CurtainWait(true);
    again.MoveNext();
    EXPECT_TRUE(again.IsWaitOver(clock)) << "already held: no fade, no wait";
    // Each wait takes a hold of its own, even when it has nothing to wait for, so each needs its
    // own release.
    EXPECT_EQ(dim->CurtainCount(), 2);
}

TEST_F(DimControllerTest, UnbalancedReleaseKeepsTheNextHoldInvisible) {
    // Takes the count to -1, since it is not clamped at zero. A null callback is accepted.
    dim->Shadow(false, nullptr);
    bool called = false;
    dim->Shadow(true, [&] { called = true; });
    EXPECT_TRUE(called) << "the count reached 0, not 1: no fade";
    Run(0.3);
    EXPECT_EQ(shadow->GetColor().a, 0.0f);
}

TEST_F(DimControllerTest, AReleaseDuringTheFadeInFinishesItFirst) {
    bool inDone = false, outDone = false;
    dim->Curtain(true, [&] { inDone = true; });
    Run(0.1);
    // Arrives 0.1 s into the 0.25 s fade in. The fade is completed and its callback run inside
    // this call, before the fade out begins, so a caller waiting on the first fade is not left
    // hanging.
    dim->Curtain(false, [&] { outDone = true; });
    EXPECT_TRUE(inDone) << "the first caller still hears back";
    Run(0.3);
    EXPECT_TRUE(outDone);
    EXPECT_EQ(curtain->GetColor().a, 0.0f);
}

}  // namespace
