/*
 * Runs skeleton components in a real world, from JSON and textures on disk to posed bones,
 * vertices and draw commands. SetUp writes the rig into a temporary folder and points the content
 * root at it, and the components then load it by relative path. World ticks advance the
 * animations, after which the tests read bones or ask for geometry. Followers, IK targets and
 * timeline control are checked on top of that pose. Most expected positions come from the
 * character's placement, where world x is 10 + 2 * skeleton x and world y is 2 * skeleton y.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "RigFixture.h"
#include "engine/asset/AssetLoader.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/gfx/Png.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/BoneTarget.h"
#include "engine/gfx/BuiltinShaders.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/render/DrawList.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/SkeletonSystem.h"
#include "support/TempFolder.h"

using namespace engine;
using namespace engine::skeleton;

namespace {

constexpr float Eps = 1e-3f;

// A world whose content folder holds the rig with its two textures.
class SkeletonComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The content root is shared by the whole process, so the old value is kept for TearDown
        // to put back.
        previousRoot = Content::Root();
        auto dir = folder.Path() / "skeletons" / "rig";
        std::filesystem::create_directories(dir);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything loads it.
        std::ofstream(dir / "skeleton.json") << skeleton_test::RigJson;
        gfx::Png::Save(dir / "torso.png", gfx::Texture2D(4, 4, {255, 255, 255, 255}));
        gfx::Png::Save(dir / "sleeve.png", gfx::Texture2D(4, 4, {255, 255, 255, 255}));
        Content::SetRoot(folder.Path());
    }
    void TearDown() override { Content::SetRoot(previousRoot); }

    // Creates a character that plays the named animation once, or none if the name is empty. The
    // rebuild counter is subscribed before Initialize so that the first build is counted too.
    SkeletonAnimation* MakeCharacter(const char* animation) {
        GameObject* go = world.CreateGameObject("Character");
        go->GetTransform()->SetLocalPosition({10, 0, 0});
        go->GetTransform()->SetLocalScale({2, 2, 1});
        auto* s = go->AddComponent<SkeletonAnimation>();
        s->m_skeletonData = "skeletons/rig/skeleton.json";
        s->m_animationName = animation;
        s->m_loop = false;
        s->Rebuilt.Subscribe([this](SkeletonRenderer&) { ++rebuilds; });
        // The fields were assigned after the component was added, so the skeleton is built here,
        // once they are all in place.
        s->Initialize(true);
        return s;
    }

    // In quarter-second frames (the world caps one frame's delta at a third of a second).
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole number of frames, so a division that lands just
        // under an integer does not lose one: 0.5 s gives 2 ticks.
        for (int i = 0; i < int(seconds / 0.25 + 0.5); ++i) world.Tick(0.25);
    }

    // Declared before the world, so it is destroyed after it and outlives every component that was
    // loaded from it.
    testing_support::TempFolder folder;
    std::filesystem::path previousRoot;
    World world;
    int rebuilds = 0;
};

TEST_F(SkeletonComponentsTest, PosedEveryFrameAndDrawnAsTrianglesInWorldSpace) {
    SkeletonAnimation* s = MakeCharacter("move");
    ASSERT_TRUE(s->IsValid());
    EXPECT_EQ(rebuilds, 1);
    int worldUpdates = 0;
    s->UpdateWorld.Subscribe([&](SkeletonAnimation& a) {
        ++worldUpdates;
        // The handler sees bones whose world values already match this frame's pose: the arm is 1
        // beyond the body. The check is skipped once the skeleton is flipped further down, where
        // world x is mirrored and the sum no longer holds.
        if (!a.GetSkeleton()->FlipX()) {
            EXPECT_NEAR(a.GetSkeleton()->FindBone("arm")->WorldX(), 1 + a.GetSkeleton()->FindBone("body")->x, Eps);
        }
    });
    Run(0.5);
    EXPECT_EQ(worldUpdates, 2);
    EXPECT_NEAR(s->GetSkeleton()->Time(), 0.5f, Eps);
    EXPECT_NEAR(s->GetSkeleton()->FindBone("body")->x, 2, Eps);

    std::vector<SkeletonBatch> batches;
    s->BuildGeometry(batches);
    ASSERT_EQ(batches.size(), 2u);  // torso and sleeve use different textures
    const auto& torso = batches[0];
    ASSERT_EQ(torso.vertices.size(), 4u);
    // A quad becomes two triangles that share the diagonal from vertex 0 to vertex 2.
    EXPECT_EQ(torso.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    // Body at (2, 1) in skeleton space; the 2 x 1 torso around it; then the object's transform.
    EXPECT_NEAR(torso.vertices[0].position.x, 10 + 2 * 1, Eps);
    // Vertex 0 is the lower left corner. The torso is 1 high around y 1, so its bottom is at 0.5,
    // and the scale of 2 makes that 1.
    EXPECT_NEAR(torso.vertices[0].position.y, 2 * 0.5f, Eps);
    EXPECT_NEAR(torso.vertices[2].position.x, 10 + 2 * 3, Eps);
    EXPECT_NEAR(torso.vertices[2].position.y, 2 * 1.5f, Eps);
    EXPECT_EQ(torso.vertices[2].uv, Vector2(1, 1));
    const auto& sleeve = batches[1];
    // The arm slot's colour is FF000080 in hex: no green, and an alpha of 80 hex, which is 128 of
    // 255.
    EXPECT_NEAR(sleeve.vertices[0].color.a, 128 / 255.0f, Eps);
    EXPECT_NEAR(sleeve.vertices[0].color.g, 0, Eps);
    // The sleeve sits 0.5 along the arm (at x 3): from 3 to 4 in skeleton space.
    EXPECT_NEAR(sleeve.vertices[0].position.x, 10 + 2 * 3, Eps);

    s->GetSkeleton()->SetFlipX(true);
    // A tick of zero length recomputes the bones with the flip but leaves the animation time
    // alone, so the body stays at x 2.
    world.Tick(0.0);
    batches.clear();
    s->BuildGeometry(batches);
    // The flip happens in skeleton space, before the object's transform: the edge at x 1 moves to
    // -1, which lands at 10 - 2 = 8 in the world.
    EXPECT_NEAR(batches[0].vertices[0].position.x, 10 - 2 * 1, Eps);
}

TEST_F(SkeletonComponentsTest, TimelineTracksPoseOverTheStateUntilReleased) {
    SkeletonAnimation* s = MakeCharacter("turn");
    ITimelineAnimationTarget& target = *s;
    EXPECT_EQ(target.TimelineAnimationNames().size(), 6u);
    Run(0.5);
    Bone& body = *s->GetSkeleton()->FindBone("body");
    EXPECT_NEAR(body.rotation, 45, Eps);
    // One timeline frame: two clips cross-fading, over the state's pose.
    target.BeginTimelineFrame();
    target.ApplyTimelineAnimation("move", 0.5, 1.0f, false);   // x 2
    target.ApplyTimelineAnimation("turn", 2.0, 0.5f, false);   // 90 degrees (held at the end), half over the state's 45
    target.ApplyTimelineAnimation("fly", 0.5, 1.0f, false);    // unknown: ignored
    target.EndTimelineFrame();
    EXPECT_NEAR(body.x, 2, Eps);
    // The state had posed 45 degrees. Blending halfway towards 90 gives 45 + 0.5 * 45 = 67.5.
    EXPECT_NEAR(body.rotation, 67.5f, Eps);
    world.Tick(0.25);  // the state keeps its time but does not pose while the timeline drives
    EXPECT_NEAR(body.x, 2, Eps);
    EXPECT_NEAR(s->GetAnimationState()->GetCurrent(0)->TrackTime(), 0.75f, Eps);
    target.ReleaseTimeline();
    // After the release the state poses again at its own time, now 0.75 + 0.25 = 1 s. That puts
    // turn at 90 degrees, and x returns to setup because turn does not key it.
    world.Tick(0.25);
    EXPECT_NEAR(body.x, 0, Eps);
    EXPECT_NEAR(body.rotation, 90, Eps);
}

TEST_F(SkeletonComponentsTest, FrozenTimeAndTimeScale) {
    SkeletonAnimation* s = MakeCharacter("move");
    s->m_timeScale = 0.5f;
    Run(0.5);
    EXPECT_NEAR(s->GetSkeleton()->FindBone("body")->x, 1, Eps);
    // Half a second at half speed is 0.25 s of skeleton time, which puts move at x 1.
    EXPECT_NEAR(s->GetSkeleton()->Time(), 0.25f, Eps);
}

TEST_F(SkeletonComponentsTest, BoneFollowerTracksItsBone) {
    SkeletonAnimation* s = MakeCharacter("move");
    auto* follower = world.CreateGameObject("Bubble")->AddComponent<BoneFollower>();
    follower->SetSkeletonRenderer(s);
    // An unknown bone name is refused and leaves the follower without a bone.
    EXPECT_FALSE(follower->SetBone("tail"));
    EXPECT_EQ(follower->GetBone(), nullptr);
    ASSERT_TRUE(follower->SetBone("hand"));
    Run(0.5);
    // hand at (4, 1) in skeleton space: world (10 + 8, 2).
    Vector3 p = follower->GetTransform()->Position();
    EXPECT_NEAR(p.x, 18, Eps);
    EXPECT_NEAR(p.y, 2, Eps);
    Run(0.5);
    // The hand is 2 beyond the body, so at x 6 in skeleton space: 10 + 2 * 6 = 22.
    EXPECT_NEAR(follower->GetTransform()->Position().x, 22, Eps);  // body at 4 now
    follower->Clear();
    // Shifts the whole skeleton far away, so a follower that still tracked its bone would visibly
    // jump.
    s->GetSkeleton()->x = 100;
    world.Tick(0.0);
    EXPECT_NEAR(follower->GetTransform()->Position().x, 22, Eps);  // no bone: stays put
}

TEST_F(SkeletonComponentsTest, IkTargetFollowsATransform) {
    // No animation plays, so the constraint alone bends the arm.
    SkeletonAnimation* s = MakeCharacter("");
    // The rig ships this constraint with a mix of 0, so it has to be raised to full strength here.
    s->GetSkeleton()->FindIkConstraint("reach")->mix = 1;
    GameObject* handle = world.CreateGameObject("Handle");
    // The object stays inactive while the component is filled in, so it becomes active with both
    // the skeleton and the bone name known.
    handle->SetActive(false);
    auto* target = handle->AddComponent<BoneTarget>();
    target->m_skeletonAnimation = s;
    target->m_boneName = "target";
    handle->SetActive(true);
    handle->GetTransform()->SetPosition({13, 3.6f, 0});  // skeleton space (1.5, 1.8)
    world.Tick(1.0 / 60);
    Skeleton& sk = *s->GetSkeleton();
    EXPECT_NEAR(sk.FindBone("target")->WorldX(), 1.5f, Eps);
    // The tip of the hand, whose length is 0.5. The chain starts at (1, 1) and can reach between
    // 0.5 and 1.5, while the goal is about 0.94 away, so the tip can meet it exactly.
    Vector2 end = sk.FindBone("hand")->LocalToWorld({0.5f, 0});
    EXPECT_NEAR(end.x, 1.5f, Eps);
    EXPECT_NEAR(end.y, 1.8f, Eps);
}

TEST_F(SkeletonComponentsTest, BadFilesLeaveNoSkeletonAndLoadQuietlyWhenAsked) {
    std::ofstream(folder.Path() / "skeletons" / "rig" / "broken.json") << R"({"bones": [{"name": 3}]})";
    ScopedLogCapture log;
    auto* s = world.CreateGameObject("Broken")->AddComponent<SkeletonAnimation>();
    s->m_skeletonData = "skeletons/rig/broken.json";
    // The second argument asks for quiet: the call still returns false, but no error is logged.
    EXPECT_FALSE(s->Initialize(true, true));
    EXPECT_EQ(log->Count(LogLevel::Error), 0u);
    EXPECT_FALSE(s->Initialize(true));
    // The same failure without the quiet flag names the file, the bone index and the field at
    // fault.
    EXPECT_TRUE(log->Contains(LogLevel::Error, "skeletons/rig/broken.json: bone 0: 'name' must be a string"));
    world.Tick(0.1);  // an invalid skeleton is skipped, not a crash
    EXPECT_FALSE(s->IsValid());
}

TEST_F(SkeletonComponentsTest, SkeletonsShareLoadedDataAndUnregisterWhenDisabled) {
    SkeletonAnimation* a = MakeCharacter("move");
    SkeletonAnimation* b = MakeCharacter("turn");
    // Compares pointers: both characters use one loaded data object, while each has its own
    // skeleton and animation.
    EXPECT_EQ(a->GetSkeletonData(), b->GetSkeletonData());
    auto& system = world.System<SkeletonSystem>();
    auto viaAssets = world.System<AssetLoader>().LoadNow<SkeletonData>("skeletons/rig/skeleton.json");
    ASSERT_NE(viaAssets, nullptr);
    EXPECT_NE(viaAssets->FindAnimation("walk"), nullptr);
    EXPECT_EQ(system.Skeletons().size(), 2u);
    b->SetEnabled(false);
    // A disabled component leaves the system's list at once, with no tick in between.
    EXPECT_EQ(system.Skeletons(), std::vector<ISkeletonComponent*>{a});
}

TEST_F(SkeletonComponentsTest, UiDisplayAnimatesAndDrawsWithTextureAndMaterialOverrides) {
    GameObject* go = world.CreateGameObject("Dance");
    // Kept inactive until the fields are set, so activation builds the skeleton without an
    // explicit Initialize.
    go->SetActive(false);
    auto* display = go->AddComponent<SkeletonGraphic>();
    display->m_skeletonData = "skeletons/rig/skeleton.json";
    display->m_startingAnimation = "move";
    display->m_startingLoop = false;
    display->m_scale = 10;
    go->SetActive(true);
    ASSERT_TRUE(display->IsValid());
    Run(0.5);
    EXPECT_NEAR(display->GetSkeleton()->FindBone("body")->x, 2, Eps);

    // Fills a new list on each call, so the command counts below belong to a single draw.
    auto draw = [&](float alpha) {
        DrawList list;
        display->Populate(UIMeshContext(Matrix4x4::Identity(), alpha, 1), list);
        return list;
    };
    DrawList plain = draw(0.5f);
    ASSERT_EQ(plain.Commands().size(), 2u);
    EXPECT_NEAR(plain.Commands()[0].vertices[0].position.x, 10 * 1, Eps);  // torso's left edge at x 1, times m_scale
    // The torso has no tint of its own, so the alpha passed in through the context arrives
    // unchanged.
    EXPECT_NEAR(plain.Commands()[0].vertices[0].color.a, 0.5f, Eps);
    EXPECT_EQ(plain.Commands()[0].texture->Name(), "torso.png");

    auto live = std::make_shared<gfx::RenderTexture>(8, 8);
    auto material = std::make_shared<gfx::Material>(gfx::BuiltinShaders::Copy());
    // Overrides are looked up by the texture's name, for materials as well. Command 0 is the torso
    // and command 1 the sleeve, following slot order.
    display->SetTextureOverride("torso.png", live);
    display->SetMaterialOverride("sleeve.png", material);
    DrawList swapped = draw(1);
    ASSERT_EQ(swapped.Commands().size(), 2u);
    EXPECT_EQ(swapped.Commands()[0].texture, live);
    EXPECT_EQ(swapped.Commands()[1].material, material);
    // A null override is not the same as having none: the part that uses this texture is left out
    // of the draw.
    display->SetTextureOverride("sleeve.png", nullptr);
    EXPECT_EQ(draw(1).Commands().size(), 1u);  // overridden with nothing
}

TEST_F(SkeletonComponentsTest, UiDisplayReinitialisesWithAnotherAssetAndFailsQuietly) {
    std::ofstream(folder.Path() / "skeletons" / "rig" / "broken.json") << "{";
    auto* display = world.CreateGameObject("Dance")->AddComponent<SkeletonGraphic>();
    display->m_skeletonData = "skeletons/rig/skeleton.json";
    ASSERT_TRUE(display->Initialize());
    int rebuilds = 0;
    // Subscribed after the first Initialize, so only later rebuilds are counted.
    display->Rebuilt.Subscribe([&](SkeletonGraphic&) { ++rebuilds; });

    display->m_initialSkinName = "red";
    display->m_startingAnimation = "turn";
    // The new skin and animation names are not picked up by this call, as the existing skeleton
    // stays in use.
    EXPECT_TRUE(display->Initialize(false));  // same asset, not overwriting: kept
    EXPECT_EQ(rebuilds, 0);
    EXPECT_TRUE(display->Initialize(true));
    EXPECT_EQ(rebuilds, 1);
    // The red skin supplies its own torso attachment under the name torsoRed, which tells it apart
    // from the default one with the same texture.
    EXPECT_EQ(display->GetSkeleton()->FindSlot("body")->Attachment()->name, "torsoRed");
    EXPECT_EQ(display->GetAnimationState()->GetCurrent(0)->AnimationName(), "turn");

    ScopedLogCapture log;
    // Drops the working skeleton first, so the empty draw at the end cannot be showing leftovers
    // of the old asset.
    display->Clear();
    display->m_skeletonData = "skeletons/rig/broken.json";
    EXPECT_EQ(display->LoadSkeletonData(true), nullptr);
    EXPECT_FALSE(display->Initialize(true, true));
    EXPECT_EQ(log->Count(LogLevel::Error), 0u);
    Run(0.25);  // nothing to advance, nothing to draw
    DrawList list;
    display->Populate(UIMeshContext(Matrix4x4::Identity(), 1, 1), list);
    EXPECT_TRUE(list.Commands().empty());
}

}  // namespace
