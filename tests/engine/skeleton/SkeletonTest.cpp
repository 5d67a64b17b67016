/*
 * Checks how a skeleton is posed, animated, skinned, bent by IK and loaded from JSON. The pose
 * tests build a Skeleton from the Rig() data, change local bone values, call UpdateWorldTransform
 * and compare world values, since local changes reach those only through an update. Tests that
 * need a different rig edit the data they share with the skeleton. The loader tests feed
 * SkeletonJson broken input and expect a ContentException, in nearly all cases one whose text
 * names the file and the element at fault.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RigFixture.h"
#include "engine/base/Exceptions.h"
#include "engine/gfx/Texture2D.h"
#include "engine/skeleton/Skeleton.h"

using namespace engine;
using namespace engine::skeleton;
using skeleton_test::Rig;

namespace {

constexpr float Eps = 1e-4f;

// The expected numbers follow from the body at (0, 1), the arm one unit along the body's x axis
// and the hand one unit along the arm's.
TEST(SkeletonTransforms, ChildrenInheritRotationScaleAndFlip) {
    Skeleton s(Rig());
    Bone& body = *s.FindBone("body");
    Bone& arm = *s.FindBone("arm");
    s.UpdateWorldTransform();
    EXPECT_NEAR(arm.WorldX(), 1, Eps);
    EXPECT_NEAR(arm.WorldY(), 1, Eps);

    // A quarter turn swings the arm's offset (1, 0) to (0, 1); added to the body's (0, 1) that
    // gives (0, 2).
    body.rotation = 90;
    s.UpdateWorldTransform();
    EXPECT_NEAR(arm.WorldX(), 0, Eps);
    EXPECT_NEAR(arm.WorldY(), 2, Eps);
    EXPECT_NEAR(arm.WorldRotationX(), 90, Eps);

    body.rotation = 0;
    body.scaleX = 2;
    s.UpdateWorldTransform();
    EXPECT_NEAR(arm.WorldX(), 2, Eps);
    EXPECT_NEAR(s.FindBone("hand")->WorldX(), 4, Eps);  // the arm's scale carries on down

    body.scaleX = 1;
    // The flip mirrors around the skeleton's own x, not the world's zero: 10 - 1 = 9 for the arm,
    // 10 - 2 = 8 for the hand.
    s.SetFlipX(true);
    s.x = 10;
    s.UpdateWorldTransform();
    EXPECT_NEAR(arm.WorldX(), 9, Eps);
    EXPECT_NEAR(s.FindBone("hand")->WorldX(), 8, Eps);
    EXPECT_NEAR(arm.WorldY(), 1, Eps);
}

// Tries the hand with rotation off, then both off, then scale off alone. The flags change in the
// shared data after the skeleton was built, so the test relies on bones reading them at update
// time rather than from a copy.
TEST(SkeletonTransforms, BonesCanOptOutOfParentRotationAndScale) {
    auto data = Rig();
    data->bones[3].inheritRotation = false;  // hand
    Skeleton s(data);
    s.FindBone("arm")->rotation = 45;
    s.FindBone("hand")->rotation = 10;
    s.UpdateWorldTransform();
    EXPECT_NEAR(s.FindBone("hand")->WorldRotationX(), 10, Eps);

    data->bones[3].inheritScale = false;  // neither: only the flip carries over
    s.SetFlipX(true);
    s.FindBone("arm")->scaleX = 2;
    s.UpdateWorldTransform();
    EXPECT_NEAR(s.FindBone("hand")->WorldRotationX(), 170, Eps);  // 10 degrees, mirrored
    EXPECT_NEAR(s.FindBone("hand")->WorldScaleX(), 1, Eps);
    // Flip and arm scale go back to neutral, so the last part measures the body's scale alone.
    s.SetFlipX(false);
    s.FindBone("arm")->scaleX = 1;

    data->bones[3].inheritRotation = true;
    s.FindBone("arm")->rotation = 0;
    s.FindBone("body")->scaleX = 3;
    s.UpdateWorldTransform();
    EXPECT_NEAR(s.FindBone("hand")->WorldScaleX(), 1, Eps);
    EXPECT_NEAR(s.FindBone("arm")->WorldScaleX(), 3, Eps);
}

// The full pass comes first so that the arm has its parent's world values to build on. The offset
// lifts the arm from 1 to 1.5, and after the quarter turn a point one unit along its x axis is at
// 2.5.
TEST(SkeletonTransforms, OneBoneRecomputedOnDemand) {
    Skeleton s(Rig());
    s.UpdateWorldTransform();
    Bone& arm = *s.FindBone("arm");
    arm.AddOffset({0, 0.5f});
    arm.rotation += 90;
    arm.UpdateWorldTransform();
    EXPECT_NEAR(arm.WorldY(), 1.5f, Eps);
    EXPECT_NEAR(arm.AppliedRotation(), 90, Eps);
    EXPECT_NEAR(arm.LocalToWorld({1, 0}).y, 2.5f, Eps);
    EXPECT_NEAR(s.FindBone("hand")->WorldY(), 1, Eps);  // children wait for the next full pass
}

TEST(SkeletonCurves, LinearSteppedAndBezier) {
    // A stepped curve holds 0 until t reaches 1. The Bezier arguments are two control points, x
    // before y, between fixed ends (0, 0) and (1, 1); control points on the diagonal, as in the
    // last case, give a straight line.
    struct Case {
        Curve curve;
        float t, expected;
    } cases[] = {
        {Curve::Linear(), 0.25f, 0.25f},
        {Curve::Stepped(), 0.99f, 0.0f},
        {Curve::Stepped(), 1.0f, 1.0f},
        {Curve::Bezier(0.42f, 0, 0.58f, 1), 0.5f, 0.5f},
        {Curve::Bezier(0.42f, 0, 0.58f, 1), 0.25f, 0.1291f},  // the familiar ease-in-out
        {Curve::Bezier(0, 0, 1, 1), 0.3f, 0.3f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 2e-3f) << c.t;
}

TEST(SkeletonCurves, AnimationsFollowTheirKeysCurves) {
    Skeleton s(Rig());
    Bone& body = *s.FindBone("body");
    // Bones return to the setup pose before each animation, so no bone check depends on what the
    // previous call left. Slots are not reset here.
    auto apply = [&](const char* name, float t) {
        s.SetBonesToSetupPose();
        s.Data().FindAnimation(name)->Apply(s, t, ApplyOptions{1, MixMode::Setup, true, s.NextApplyStamp()});
    };
    apply("move", 0.25f);
    EXPECT_NEAR(body.x, 1, Eps);
    apply("hop", 0.9f);
    EXPECT_NEAR(body.y, 1, Eps);  // setup 1 + held 0
    apply("hop", 1.0f);
    EXPECT_NEAR(body.y, 3, Eps);
    apply("ease", 0.25f);
    // 12.91 is 100 times the 0.1291 of the ease-in-out curve at 0.25, and the tolerance is
    // likewise 100 times the curve test's 2e-3.
    EXPECT_NEAR(body.rotation, 12.91f, 0.2f);
    apply("fade", 0.5f);
    Slot& arm = *s.FindSlot("arm");
    EXPECT_NEAR(arm.color.r, 0.5f, Eps);
    EXPECT_EQ(arm.Attachment(), nullptr);
}

// Attachments are looked up in the skin that is set, then in the default skin. The custom skin
// takes the body's picture from one skin and the arm's from another.
TEST(SkeletonSkins, BuiltAtRunTime) {
    auto data = Rig();
    Skeleton s(data);
    EXPECT_EQ(s.FindSlot("body")->Attachment()->name, "torso");

    auto skin = std::make_shared<Skin>("custom");
    skin->AddSkin(*data->FindSkin("red"));
    skin->AddSkin(*data->FindSkin("blue"));
    s.SetSkin(skin);
    EXPECT_EQ(s.FindSlot("body")->Attachment()->name, "torsoRed");
    EXPECT_EQ(s.FindSlot("arm")->Attachment()->name, "sleeveBlue");

    EXPECT_EQ(skin->RemoveAttachmentsNamed("sleeveBlue"), 1);
    s.SetSkin(skin);
    // The slots look up their setup attachments again here, and the arm's is no longer in the
    // custom skin.
    s.SetSlotsToSetupPose();
    EXPECT_EQ(s.FindSlot("arm")->Attachment()->name, "sleeve");  // falls back to the default skin
    EXPECT_NEAR(s.FindSlot("arm")->color.a, 128 / 255.0f, Eps);

    s.SetAttachment("arm", "");
    EXPECT_EQ(s.FindSlot("arm")->Attachment(), nullptr);
    EXPECT_THROW(s.SetAttachment("arm", "hat"), ContentException);
    EXPECT_THROW(s.SetSkin("nope"), ContentException);
}

// The target lies (0.5, 0.8) from the shoulder at (1, 1), about 0.94 units away. A one-unit arm
// and a half-unit hand reach from 0.5 to 1.5, so the tip must land on it in all four combinations.
TEST(SkeletonIk, TwoBonesReachTheTargetBendingEitherWayAlsoFlipped) {
    for (bool flip : {false, true})
        for (bool bendPositive : {true, false}) {
            Skeleton s(Rig());
            s.SetFlipX(flip);
            IkConstraint& ik = *s.FindIkConstraint("reach");
            ik.mix = 1;
            ik.bendPositive = bendPositive;
            Bone& target = *s.FindBone("target");
            target.x = 1.5f;
            target.y = 1.8f;
            s.UpdateWorldTransform();
            Bone& hand = *s.FindBone("hand");
            Vector2 elbow = hand.LocalToWorld({0, 0});
            Vector2 end = hand.LocalToWorld({0.5f, 0});
            // The elbow (hand's origin) stays one unit from the shoulder; the tip is on target.
            EXPECT_NEAR(Vector2::Distance(elbow, s.FindBone("arm")->WorldPosition()), 1, 1e-3f);
            EXPECT_NEAR(end.x, flip ? -1.5f : 1.5f, 1e-3f);
            EXPECT_NEAR(end.y, 1.8f, 1e-3f);
            // Which side of the shoulder-target line the elbow lies on: the bend, mirrored with the picture.
            Vector2 a = s.FindBone("arm")->WorldPosition(), d = target.WorldPosition() - a, e = elbow - a;
            // Cross product of the target and elbow directions: positive when the elbow is
            // counter-clockwise of the line, with y up. Mirroring reverses the sign, so the
            // expected side depends on both bend and flip.
            float side = d.x * e.y - d.y * e.x;
            EXPECT_EQ(side > 0, bendPositive != flip) << flip << bendPositive;
        }
}

TEST(SkeletonIk, OneBonePointsAtTarget) {
    auto data = Rig();
    data->ikConstraints[0].bones = {2};
    data->ikConstraints[0].mix = 1;
    Skeleton s(data);
    s.FindBone("target")->y = 3;  // straight above the arm at (1, 1)... offset by x 2
    s.UpdateWorldTransform();
    Bone& arm = *s.FindBone("arm");
    // From the arm at (1, 1) to the target at (2, 3) is (1, 2), about 63.4 degrees. The hand, one
    // unit out that way, has x = 1 + 0.447.
    EXPECT_NEAR(arm.WorldRotationX(), std::atan2(2.0f, 1.0f) * 57.29578f, 1e-2f);
    EXPECT_NEAR(s.FindBone("hand")->WorldPosition().x, 1 + std::cos(std::atan2(2.0f, 1.0f)), 1e-3f);
}

// Messages are matched as substrings, so a case may give just the start of a longer text. Key and
// event numbers in them count from zero: "rotate key 1" is the second key.
TEST(SkeletonLoader, DamagedFilesNameTheFileAndElement) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {"{", "rig.json: not valid JSON"},
        {R"({"slots": []})", "rig.json: 'bones' is missing"},
        {R"({"bones": [{"name": "root"}, {"name": "a", "parent": "nope"}]})", "rig.json: bone 'a': 'parent' names unknown bone 'nope'"},
        {R"({"bones": [{"name": "root", "rotation": "x"}]})", "rig.json: bone 'root': 'rotation' must be a number"},
        {R"({"bones": [{"name": "root", "rotaton": 1}]})", "rig.json: bone 'root': unknown field 'rotaton'"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "x"}]})",
         "rig.json: slot 's': 'attachment' names 'x', which no skin has"},
        {R"({"bones": [{"name": "root"}], "animations": {"walk": {"bones": {"leg": {}}}}})", "rig.json: animation 'walk': bone 'leg': no such bone"},
        {R"({"bones": [{"name": "root"}], "animations": {"walk": {"bones": {"root": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
         "rig.json: animation 'walk': bone 'root': rotate key 1: 'time' is before the previous key's"},
        {R"({"bones": [{"name": "root"}], "animations": {"walk": {"bones": {"root": {"rotate": [{"time": 0, "curve": "wobbly"}]}}}}})",
         "rig.json: animation 'walk': bone 'root': rotate key 0: 'curve' must be"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}], "skins": {"default": {"s": {"a": {"path": "../../etc/passwd"}}}}})",
         "rig.json: skin 'default': slot 's': attachment 'a': 'path' may not leave the skeleton's folder"},
        {R"({"bones": [{"name": "root", "x": 1e30}]})", "rig.json: bone 'root': 'x' is out of range"},
        {R"({"bones": [{"name": "root"}], "animations": {"a": {"events": [{"time": 0, "name": "boom"}]}}})",
         "rig.json: animation 'a': event 0: 'name' names unknown event 'boom'"},
    };
    for (const auto& c : cases) {
        try {
            SkeletonJson::Read(c.json, "rig.json", {});
            // Reached when nothing was thrown. It records a failure without ending the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const ContentException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Inputs the fuzzer found: each one a content error naming the file, not a crash.
TEST(SkeletonLoader, FuzzedFilesAreContentErrors) {
    const std::filesystem::path damaged = std::filesystem::path(GAME_FIXTURES_DIR) / "damaged";
    // The files fail at different stages: the first while parsing, the second later, when curve
    // values are checked. A double can hold 1e300 but not 1e400; a float can hold neither.
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {
        {"skeleton-1e400.json", "skeleton-1e400.json: not valid JSON"},
        {"skeleton-curve-1e300.json", "skeleton-curve-1e300.json: animation 'a': bone 'root': rotate key 0: 'curve' values are out of range"},
    };
    for (const auto& c : cases) {
        try {
            SkeletonJson::Load(damaged / c.file);
            ADD_FAILURE() << "no error for " << c.file;
        } catch (const ContentException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(SkeletonLoader, DeepNestingAndBadPicturesAreErrorsToo) {
    // A parser that recurses per bracket could run out of stack here, so the depth has to end in
    // an exception.
    std::string deep(100000, '[');
    EXPECT_THROW(SkeletonJson::Read(deep, "rig.json", {}), ContentException);
    // Replaces the texture loader, so no picture file is needed. Read must prefix this message
    // with the skin, slot and attachment and keep its text at the end.
    auto failing = [](const std::filesystem::path& p) -> std::shared_ptr<gfx::Texture2D> {
        throw ContentException(p.filename().string() + ": not a PNG");
    };
    const char* json = R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
                           "skins": {"default": {"s": {"face": {"path": "face.png"}}}}})";
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {json, "rig.json: skin 'default': slot 's': attachment 'face': texture 'face.png' cannot be loaded: face.png: not a PNG"},
    };
    for (const auto& c : cases) {
        try {
            SkeletonJson::Read(c.json, "rig.json", "/content/skeletons/rig", failing);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const ContentException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
