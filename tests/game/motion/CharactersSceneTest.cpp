/*
 * Loads a shipped scene into a bare world, ticks it for 90 frames (1.5 s) and checks the result of
 * the animation, follower and inertia components working together. The bones' swing is collected
 * during the run; the follower's position and the current animation are read once at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/motion/InertiaController.h"

using namespace engine;
using namespace engine::skeleton;

namespace {

// Returns the first object with that name, or null. The test dereferences the result at once, so a
// renamed object in the scene crashes it.
GameObject* Named(World& world, const std::string& name) {
    for (GameObject* go : world.AllGameObjects())
        if (go->Name() == name) return go;
    return nullptr;
}

// The shipped cast scene: it loads cleanly, plays, the bubble rides bobo's
// antenna and mira's pigtails swing while she dances.
TEST(CharactersScene, PlaysWithFollowerAndSwayingBones) {
    World world;
    // Capturing starts before the load, so errors from loading count as well as those from
    // playing.
    ScopedLogCapture log;
    Scene* scene = world.Scenes().CreateScene("characters");
    SceneLoader::Load(world, *scene, Content::Root() / "scenes" / "characters.json");
    float maxSwing = 0;
    for (int i = 0; i < 90; ++i) {
        world.Tick(1.0 / 60);
        auto* mira = Named(world, "mira")->GetComponent<game::motion::InertiaController>();
        // A swinging bone passes through rest, so the largest swing of the whole run is kept
        // rather than the last frame's.
        for (const auto& state : mira->Bones()) maxSwing = std::max(maxSwing, std::fabs(state.Rotation));
    }
    EXPECT_EQ(log->Count(LogLevel::Error), 0u);
    EXPECT_GT(maxSwing, 0.0f);

    auto* bobo = Named(world, "bobo")->GetComponent<SkeletonAnimation>();
    Bone* antenna = bobo->GetSkeleton()->FindBone("hair");
    // The bone's coordinates are relative to its skeleton, so they go through the character's
    // transform before they are compared with the bubble's world position.
    Vector3 expected = bobo->GetTransform()->TransformPoint({antenna->WorldX(), antenna->WorldY(), 0});
    Vector3 bubble = Named(world, "bubble")->GetTransform()->Position();
    EXPECT_NEAR(bubble.x, expected.x, 1e-4f);
    EXPECT_NEAR(bubble.y, expected.y, 1e-4f);
    EXPECT_EQ(bobo->GetAnimationState()->GetCurrent(0)->AnimationName(), "talk");
}

}  // namespace
