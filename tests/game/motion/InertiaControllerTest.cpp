/*
 * Checks the spring simulation that swings a skeleton's bones when their character moves. The
 * fixture builds an inactive character, and each test using it activates the character, moves it
 * between fixed ticks and reads both the simulated state and the rotation that reaches the bone. A
 * last test calls the spring force on its own, without a world.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/motion/InertiaController.h"
#include "game/motion/SpringForce.h"

using namespace engine;
using namespace engine::skeleton;
using namespace game::motion;

namespace {

constexpr float Dt = 1.0f / 60;

// The main character from the shipped content, standing still, with its hair simulated.
class InertiaControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        character = world.CreateGameObject("Tovik");
        // Kept inactive while the fields are filled in, so that the components do not start before
        // they have their skeleton data and bone names. Each test activates the character once its
        // own settings are made.
        character->SetActive(false);
        skeleton = character->AddComponent<SkeletonAnimation>();
        skeleton->m_skeletonData = "skeletons/tovik/skeleton.json";
        inertia = character->AddComponent<InertiaController>();
        inertia->m_skeleton = skeleton;
        inertia->AddBones({"hair"});
    }
    // Usable only after activation, since the skeleton's data path is merely stored in SetUp.
    Bone& Hair() { return *skeleton->GetSkeleton()->FindBone("hair"); }

    World world;
    GameObject* character = nullptr;
    SkeletonAnimation* skeleton = nullptr;
    InertiaController* inertia = nullptr;
};

TEST_F(InertiaControllerTest, StillCharactersStayAtRest) {
    character->SetActive(true);
    ASSERT_EQ(inertia->Bones().size(), 1u);
    // A bone that is set shows that the name was found in the skeleton; an unknown name leaves it
    // null.
    ASSERT_NE(inertia->Bones()[0].Bone, nullptr);
    for (int i = 0; i < 10; ++i) world.Tick(Dt);
    EXPECT_FLOAT_EQ(Hair().rotation, 0);
    EXPECT_EQ(inertia->Bones()[0].Position, Vector2(0, 0));
}

TEST_F(InertiaControllerTest, MovingTheCharacterSwingsTheBone) {
    character->SetActive(true);
    // One tick at the starting position comes first, so that the move falls between two ticks and
    // is seen as movement.
    world.Tick(Dt);
    character->GetTransform()->SetLocalPosition({0.1f, 0, 0});
    world.Tick(Dt);
    // h = dt x 100; movement 0.1 along the hair's x (no rotation anywhere): 0.1 / h / 0.2 on
    // both the x and the rotation part, damped by 0.9, integrated over dt, times 10 degrees.
    float h = Dt * 100, impulse = 0.1f / h / 0.2f * 0.9f;
    const BoneState& state = inertia->Bones()[0];
    // In numbers: h is 1.667, 0.1 / h is 0.06, divided by 0.2 gives 0.3, and damping leaves 0.27.
    // One step of 1/60 s makes that a rotation of 0.0045, which turns the bone by 0.045 degrees.
    EXPECT_NEAR(state.Velocity.x, impulse, 1e-4f);
    EXPECT_NEAR(state.Rotation, impulse * Dt, 1e-5f);
    EXPECT_NEAR(Hair().rotation, impulse * Dt * 10, 1e-4f);
    // It keeps swinging on its momentum, and the spring brings it back towards rest.
    float peak = 0;
    // 600 ticks are ten seconds, by which time the swing has to be below a tenth of its peak.
    for (int i = 0; i < 600; ++i) {
        world.Tick(Dt);
        peak = std::max(peak, std::fabs(inertia->Bones()[0].Rotation));
    }
    EXPECT_GT(peak, state.Rotation);
    EXPECT_LT(std::fabs(inertia->Bones()[0].Rotation), peak / 10);
}

TEST_F(InertiaControllerTest, FrozenSkeletonTimeSimulatesNothing) {
    skeleton->m_timeScale = 0;
    character->SetActive(true);
    world.Tick(Dt);
    // A move of a whole unit, ten times that of the swing test, so any simulation at all would
    // show on the bone.
    character->GetTransform()->SetLocalPosition({1, 0, 0});
    world.Tick(Dt);
    EXPECT_FLOAT_EQ(Hair().rotation, 0);
}

TEST_F(InertiaControllerTest, RebuildStartsFromRestAndUnknownBonesAreReported) {
    character->SetActive(true);
    world.Tick(Dt);
    character->GetTransform()->SetLocalPosition({0.3f, 0, 0});
    world.Tick(Dt);
    // Without a swing to lose, the check for a rotation of 0 after the rebuild would prove
    // nothing.
    ASSERT_NE(inertia->Bones()[0].Rotation, 0);
    ScopedLogCapture log;
    inertia->AddBones({"tail"});
    // The rebuild resolves the names again and clears the states. The unknown name keeps its
    // entry, with a null bone, so entries stay in the order in which the names were added.
    skeleton->Initialize(true);
    ASSERT_EQ(inertia->Bones().size(), 2u);
    EXPECT_EQ(inertia->Bones()[0].Rotation, 0);
    EXPECT_EQ(inertia->Bones()[1].Bone, nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "no bone 'tail'"));
    world.Tick(Dt);  // the missing bone is skipped
}

TEST(InertiaForces, SpringPullsBackByStepAndStrength) {
    BoneState state;
    state.Position = {1, -2};
    state.Rotation = 3;
    state.Constants.m_spring = 0.5f;
    // The impulse is minus the offset times step times strength. Here 2 * 0.5 is 1, so position
    // (1, -2) gives (-1, 2) and rotation 3 gives -3.
    Impulse i = SpringForce().GetImpulse(ImpulseArguments{2, nullptr, &state});
    EXPECT_EQ(i.Position, Vector2(-1, 2));
    EXPECT_FLOAT_EQ(i.Rotation, -3);
}

}  // namespace
