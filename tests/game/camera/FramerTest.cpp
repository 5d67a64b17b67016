/*
 * Checks how the Framer turns registered frames and effects into a camera pose. Frames are blended
 * by weight into position and size, then effects add offsets and divide the size by their zoom.
 * The first tests register fixed sources and call Compose directly; later ones let timeline clips
 * or an enabled component do the registering. Sources are registered by pointer, so a source has
 * to outlive every Compose that uses it.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/camera/CameraClips.h"
#include "game/camera/FloatingCameraEffect.h"
#include "game/camera/Framer.h"
#include "game/camera/IEffectSource.h"
#include "game/camera/IFrameSource.h"

using namespace engine;
using namespace game::camera;

namespace {

// The constructor places frames on the x axis, so a blend can be read from the camera's x alone.
struct FixedFrame : IFrameSource {
    Vector2 position;
    float size = 5, rotation = 0, weight = 1;
    RemoveCondition condition = RemoveCondition::WhenClipEnds;
    FixedFrame(float x, float s, float w, RemoveCondition c = RemoveCondition::WhenClipEnds) : position(x, 0), size(s), weight(w), condition(c) {}
    Vector2 Position() const override { return position; }
    float Size() const override { return size; }
    float Rotation() const override { return rotation; }
    float Weight() const override { return weight; }
    RemoveCondition GetRemoveCondition() const override { return condition; }
};

// The zoom of 1 and rotation of 0 are neutral, so each effect changes only what a test sets on it.
struct FixedEffect : IEffectSource {
    Vector2 offset;
    float zoom = 1;
    Vector2 Offset() const override { return offset; }
    float Zoom() const override { return zoom; }
    float Rotation() const override { return 0; }
};

struct FramerFixture : ::testing::Test {
    World world{World::Options{0.1}};
    GameObject* cameraObject = [this] {
        GameObject* go = world.CreateGameObject("camera");
        go->GetTransform()->SetPosition(Vector3(0, 0, -10));
        go->AddComponent<Camera>()->SetOrthographicSize(5);
        return go;
    }();
    Framer* framer = cameraObject->AddComponent<Framer>();
    Camera* camera = cameraObject->GetComponent<Camera>();
    float X() const { return cameraObject->GetTransform()->Position().x; }
};

TEST_F(FramerFixture, BlendsFramesByWeight) {
    FixedFrame a(10, 15, 1);
    framer->AddFrame(&a);
    framer->Compose();
    EXPECT_FLOAT_EQ(X(), 10) << "one frame of weight 1 snaps";
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 15);
    EXPECT_FLOAT_EQ(cameraObject->GetTransform()->Position().z, -10) << "the camera keeps its depth";

    // Weights that add up to more than 1 are normalised: x is (10 + 0) / 2 = 5 and size is (15 +
    // 5) / 2 = 10.
    FixedFrame b(0, 5, 1);
    framer->AddFrame(&b);
    framer->Compose();
    EXPECT_FLOAT_EQ(X(), 5);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 10);

    framer->RemoveFrame(&a);
    framer->RemoveFrame(&b);
    framer->RemoveFrame(&b);  // not registered: nothing
    // The next blend mixes in the camera's own pose, so it must start from x = 0. Left at 5, the
    // first result would be 7.5 instead of 5.
    framer->ResetCamera();
    FixedFrame half(10, 5, 0.5f);
    framer->AddFrame(&half);
    framer->Compose();
    EXPECT_FLOAT_EQ(X(), 5) << "the camera's own pose fills the missing weight";
    // Each composition starts from the pose the last one left: 0.5 * 10 + 0.5 * 5 = 7.5. A lone
    // frame of weight 0.5 therefore pulls the camera closer every time.
    framer->Compose();
    EXPECT_FLOAT_EQ(X(), 7.5f);
}

TEST_F(FramerFixture, AddingAFrameDropsTheOnesThatLeaveOnAnother) {
    // Adding kept drops held, and adding next drops fresh. kept leaves only when its clip ends, so
    // it survives both additions, and the newest frame is listed first.
    FixedFrame held(1, 5, 1, RemoveCondition::WhenAddedOtherFrame), kept(2, 5, 1), fresh(3, 5, 1, RemoveCondition::WhenAddedOtherFrame), next(4, 5, 1);
    framer->AddFrame(&held);
    framer->AddFrame(&kept);
    framer->AddFrame(&fresh);
    framer->AddFrame(&next);
    EXPECT_EQ(framer->Frames(), (std::vector<IFrameSource*>{&next, &kept}));
}

TEST_F(FramerFixture, EffectsAreTakenBackBeforeEachComposition) {
    FixedEffect zoomIn, zoomOut, push;
    zoomIn.zoom = 2;
    zoomOut.zoom = 0.5f;
    push.offset = Vector2(1, 2);
    // The zooms multiply to 2 * 0.5 = 1, so the size stays 5. push is registered twice and counts
    // twice, giving an offset of (2, 4).
    framer->AddEffect(&zoomIn);
    framer->AddEffect(&zoomOut);
    framer->AddEffect(&push);
    framer->AddEffect(&push);
    framer->Compose();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5);
    EXPECT_FLOAT_EQ(X(), 2);
    EXPECT_FLOAT_EQ(cameraObject->GetTransform()->Position().y, 4);
    framer->RemoveEffect(&push);
    framer->RemoveEffect(&push);
    framer->RemoveEffect(&zoomOut);
    framer->Compose();
    EXPECT_FLOAT_EQ(X(), 0) << "no trace of the removed offsets";
    // Only the zoom of 2 is left, so the size is 5 / 2 = 2.5. It is taken from the base size, not
    // from the previous result, so repeated compositions do not keep shrinking it.
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 2.5f);
    framer->RemoveEffect(&zoomIn);
    framer->Compose();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5);
}

TEST(BumpBehaviour, RisesToThePeakAndSettles) {
    // t is progress through the bump and b is where the peak lies. The values fit a rise of 1 - (1
    // - t/b)^2 and a straight fall of (1 - t) / (1 - b): with b = 0.5, t = 0.25 gives 0.75 and t =
    // 0.75 gives 0.5. With b at 0 or 1 one of the two sides has no length, which must not cause a
    // division by zero.
    struct Case { float t, b, d; } cases[] = {{0, 0.5f, 0}, {0.25f, 0.5f, 0.75f}, {0.5f, 0.5f, 1}, {0.75f, 0.5f, 0.5f}, {1, 0.5f, 0}, {0.5f, 0, 0.5f}, {0.5f, 1, 0.75f}};
    for (auto c : cases) EXPECT_NEAR(BumpBehaviour::BumpDistance(c.t, c.b), c.d, 1e-5) << c.t << " " << c.b;
}

TEST_F(FramerFixture, CameraTrackClipsDriveTheFramerThroughTheTimeline) {
    auto* director = world.CreateGameObject("director")->AddComponent<PlayableDirector>();
    director->SetAsset(TimelineAsset::LoadFromText(R"({ "duration": 4, "tracks": [ { "name": "Camera", "kind": "Custom", "clips": [
        { "start": 0, "duration": 2, "easeOut": 1, "type": "StaticFrameClip", "fields": { "m_position": [10, 0], "m_size": 8 } },
        { "start": 1, "duration": 2, "easeIn": 1, "type": "StaticFrameClip", "fields": { "m_position": [20, 0], "m_size": 8, "m_removeCondition": "WhenAddedOtherFrame" } },
        { "start": 3.5, "type": "BumpClip", "fields": { "m_template": { "m_bumpTime": 0.5, "m_bumpVector": [0, 2] } } },
        { "start": 1, "duration": 1, "type": "OffsetClip", "fields": { "m_template": { "m_offset": [0, 1], "m_zoom": 2 } } } ] } ] })", "camera.json"));
    director->SetGenericBinding("Camera", cameraObject);
    director->Play();
    // Advance takes a step, so the absolute time is turned into a difference from the director's
    // clock. The calls below go forward in time.
    auto at = [&](double t) {
        director->Advance(t - director->Time());
        framer->Compose();
    };
    at(0.5);
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 8);
    // The clips overlap from 1 to 2, so at 1.5 each weighs 0.5: x is 0.5 * 10 + 0.5 * 20 = 15.
    // Both have size 8, which the zoom of 2 halves to 4.
    at(1.5);  // half way through the cross-fade, with the offset clip zooming 2x
    EXPECT_FLOAT_EQ(X(), 15);
    EXPECT_FLOAT_EQ(cameraObject->GetTransform()->Position().y, 1);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 4);
    // This clip ends at 3 but uses WhenAddedOtherFrame, and no later frame arrives to replace it.
    at(3.2);  // the second clip ended but holds the camera at weight 1
    EXPECT_FLOAT_EQ(X(), 20);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 8);
    EXPECT_EQ(framer->Frames().size(), 1u);
    at(3.6);  // the bump's peak
    EXPECT_NEAR(cameraObject->GetTransform()->Position().y, 2, 1e-4);
    // Stopping clears the held frame too, although no other frame was added.
    director->Stop();
    EXPECT_TRUE(framer->Frames().empty()) << "behaviours leave with the graph";
    EXPECT_TRUE(framer->Effects().empty());
}

TEST_F(FramerFixture, ACameraTrackWithoutAFramerRegistersNothing) {
    auto* director = world.CreateGameObject("director")->AddComponent<PlayableDirector>();
    director->SetAsset(TimelineAsset::LoadFromText(R"({ "tracks": [ { "name": "Camera", "kind": "Custom", "clips": [
        { "start": 0, "duration": 2, "type": "StaticFrameClip", "fields": { "m_position": [10, 0] } } ] } ] })", "camera.json"));
    // The track is bound to the director's own object, which has no Framer. The fixture's framer
    // must stay empty, which shows that the clip does not go looking for another one.
    director->SetGenericBinding("Camera", director->GetGameObject());
    director->Play();
    director->Advance(0.5);
    EXPECT_TRUE(framer->Frames().empty());
}

TEST_F(FramerFixture, FloatingEffectSwaysWhileEnabled) {
    auto* sway = world.CreateGameObject("sway")->AddComponent<FloatingCameraEffect>();
    // Enabling is what registers the effect, so the component is switched off until its framer and
    // sway values are set.
    sway->SetEnabled(false);
    sway->m_framer = framer;
    sway->m_amplitude = Vector2(0, 2);
    sway->m_period = 1.0f;
    sway->SetEnabled(true);
    EXPECT_EQ(framer->Effects().size(), 1u);
    // The tick composes by itself, so no Compose call is needed. With a period of 1 the sine's
    // argument is the time, 0.1, and y becomes 2 * sin(0.1), about 0.2.
    world.Tick();  // time 0.1: Update, then the framer's late update
    EXPECT_NEAR(cameraObject->GetTransform()->Position().y, 2 * std::sin(0.1f), 1e-4);
    sway->SetEnabled(false);
    EXPECT_TRUE(framer->Effects().empty());
}

}  // namespace
