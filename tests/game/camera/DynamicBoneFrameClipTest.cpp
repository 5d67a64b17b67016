/*
 * Checks a timeline clip that aims the camera at a bone of an animated character. The director
 * resolves the clip's skeleton by reference name, the clip registers a frame with the Framer on
 * the bound camera, and Compose moves the camera to that frame. The tests advance the director and
 * call Compose by hand, so the world never ticks. They cover a moving character, a skeleton that
 * cannot be resolved and a bone that does not exist.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/camera/DynamicBoneFrameClip.h"
#include "game/camera/Framer.h"

using namespace engine;
using namespace game::camera;

namespace {

// A camera with its framer, the shipped main character moved off the origin,
// and a director whose camera track frames the character's head.
struct BoneFrameFixture : ::testing::Test {
    // The world comes first because the members below create their objects in it, and
    // initialisation follows declaration order.
    World world{World::Options{0.1}};
    GameObject* cameraObject = [this] {
        GameObject* go = world.CreateGameObject("camera");
        go->GetTransform()->SetPosition(Vector3(0, 0, -10));
        go->AddComponent<Camera>()->SetOrthographicSize(5);
        return go;
    }();
    Framer* framer = cameraObject->AddComponent<Framer>();
    GameObject* character = [this] {
        GameObject* go = world.CreateGameObject("Tovik");
        // The object stays inactive while the skeleton path and position are filled in, so the
        // component has its data by the time it becomes active.
        go->SetActive(false);
        go->AddComponent<skeleton::SkeletonAnimation>()->m_skeletonData = "skeletons/tovik/skeleton.json";
        go->GetTransform()->SetPosition(Vector3(7, -2, 0));
        go->SetActive(true);
        return go;
    }();
    PlayableDirector* director = world.CreateGameObject("director")->AddComponent<PlayableDirector>();

    // The argument is spliced in unchanged as the clip's "fields" value, so it must be a complete
    // JSON object. The clip covers seconds 0 to 2, and the binding matches the track by its name,
    // "Camera".
    void Load(const std::string& clipFields) {
        director->SetAsset(TimelineAsset::LoadFromText(R"({ "duration": 4, "tracks": [ { "name": "Camera", "kind": "Custom", "clips": [
            { "start": 0, "duration": 2, "type": "DynamicBoneFrameClip", "fields": )" + clipFields + R"( } ] } ] })", "bone_frame.json"));
        director->SetGenericBinding("Camera", cameraObject);
    }
    // Bone coordinates are relative to the character, so its transform has to be applied. With the
    // character at (7, -2), a bone at (0, 3) would end up at (7, 1) if there is no rotation or
    // scaling. The bone must exist, as the pointer is used unchecked.
    Vector3 Head() {
        auto* renderer = character->GetComponent<skeleton::SkeletonAnimation>();
        skeleton::Bone* head = renderer->GetSkeleton()->FindBone("bone_Head_Main");
        return character->GetTransform()->TransformPoint({head->WorldX(), head->WorldY(), 0});
    }
};

TEST_F(BoneFrameFixture, LooksAtTheBonePlusTheOffsetAndFollowsItWhenItMoves) {
    Load(R"({ "m_skeleton": { "m_name": "hero" }, "m_bone": "bone_Head_Main", "m_offset": [0, 1], "m_size": 3, "m_rotation": 4 })");
    // "hero" is a key in the director's reference table and need not match the object's own name,
    // which is "Tovik".
    director->SetReferenceValue("hero", character);
    director->Play();
    director->Advance(0.5);
    framer->Compose();
    ASSERT_EQ(framer->Frames().size(), 1u);
    Vector3 head = Head();
    EXPECT_GT(head.x, 6.0f) << "the head sits near the character, not at the origin";
    EXPECT_NEAR(cameraObject->GetTransform()->Position().x, head.x, 1e-4);
    EXPECT_NEAR(cameraObject->GetTransform()->Position().y, head.y + 1, 1e-4);
    EXPECT_FLOAT_EQ(cameraObject->GetComponent<Camera>()->OrthographicSize(), 3);

    // Moving the character in the middle of the clip shows that the bone is looked up again as
    // time advances: the camera goes from near x = 7 to below 0 instead of keeping the place it
    // had at Play.
    character->GetTransform()->SetPosition(Vector3(-3, -2, 0));
    director->Advance(0.1);
    framer->Compose();
    EXPECT_NEAR(cameraObject->GetTransform()->Position().x, Head().x, 1e-4);
    EXPECT_LT(cameraObject->GetTransform()->Position().x, 0.0f);
}

TEST_F(BoneFrameFixture, AnUnresolvedSkeletonFramesNothing) {
    struct Case { const char* fields; bool bind; } cases[] = {
        {R"({ "m_skeleton": { "m_name": "nobody" } })", true},   // the name is not in the director's references
        {R"({ "m_skeleton": { "m_name": "hero" } })", false},    // the name maps to an object without a skeleton
    };
    for (const Case& c : cases) {
        Load(c.fields);
        // With bind false, "hero" points to the director's own object, which has no skeleton
        // component. The name then resolves, but the clip still has nothing to frame.
        director->SetReferenceValue("hero", c.bind ? character : director->GetGameObject());
        director->Play();
        director->Advance(0.5);
        EXPECT_TRUE(framer->Frames().empty()) << c.fields;
        // Stopping ends this case's playback before the next pass loads a new asset into the same
        // director.
        director->Stop();
    }
}

TEST_F(BoneFrameFixture, AMissingBoneFramesTheCharactersOriginInsteadOfFailing) {
    // Unlike an unresolved skeleton, an unknown bone still registers one frame, aimed at the
    // character's own position, (7, -2). No offset is given, so the camera lands exactly there.
    Load(R"({ "m_skeleton": { "m_name": "hero" }, "m_bone": "tail" })");
    director->SetReferenceValue("hero", character);
    director->Play();
    director->Advance(0.5);
    framer->Compose();
    ASSERT_EQ(framer->Frames().size(), 1u);
    EXPECT_NEAR(cameraObject->GetTransform()->Position().x, 7, 1e-4);
    EXPECT_NEAR(cameraObject->GetTransform()->Position().y, -2, 1e-4);
}

}  // namespace
