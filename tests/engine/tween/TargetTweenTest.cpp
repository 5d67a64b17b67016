/*
 * Runs tweens bound to a transform or a component and checks the values they leave on it. Small
 * component classes take the place of UI ones, since the UI tweens need only certain named
 * accessors on their target. The later tests turn to lifetime: a tween must go quiet once its
 * target is destroyed, even from inside its own callback, and the target serves as a key for
 * completing or killing the tweens on it. Time advances by whole frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

// Stand-ins with the members the UI classes will have.
class FakeImage : public Component {
public:
    Color GetColor() const { return color; }
    void SetColor(Color c) {
        color = c;
        ++writes;
    }
    Color color = Color::White();
    int writes = 0;
};

class FakeCanvasGroup : public Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    float alpha = 1.0f;
};

class FakeRect : public Component {
public:
    Vector2 AnchoredPosition() const { return anchored; }
    void SetAnchoredPosition(Vector2 v) { anchored = v; }
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 v) { pivot = v; }
    Vector2 SizeDelta() const { return size; }
    void SetSizeDelta(Vector2 v) { size = v; }
    Vector2 anchored{}, pivot{0.5f, 0.5f}, size{100, 100};
};

// These pin down at compile time which tweens accept a type. Fading works through either the color
// or the alpha accessors, so FakeImage and FakeCanvasGroup both qualify, while FakeRect, which has
// neither, must be refused.
static_assert(ColorTweenTarget<FakeImage> && FadeTweenTarget<FakeImage>);
static_assert(AlphaTweenTarget<FakeCanvasGroup> && FadeTweenTarget<FakeCanvasGroup>);
static_assert(!ColorTweenTarget<FakeCanvasGroup> && !FadeTweenTarget<FakeRect>);
static_assert(AnchoredPositionTweenTarget<FakeRect> && PivotTweenTarget<FakeRect> && SizeDeltaTweenTarget<FakeRect>);

class TargetTweenTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick();
    }
    GameObject* Make(const char* name) { return world.CreateGameObject(name); }
    World world;
};

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(TargetTweenTest, TransformTweensReachTheirEnds) {
    auto* parent = Make("Parent")->GetTransform();
    parent->SetLocalPosition({10, 0, 0});
    auto* child = Make("Child")->GetTransform();
    child->SetParent(parent, false);

    // With the parent at x = 10, a world goal of 20 must come out as a local x of 10.
    Tween::Move(child, {20, 5, 0}, 0.5f);  // world position
    auto* other = Make("Other")->GetTransform();
    Tween::LocalMove(other, {1, 2, 3}, 0.5f);
    Tween::Scale(other, {2, 3, 4}, 0.5f);
    Frames(15);
    // Half the time with the default out-quad ease is 1 - 0.5 * 0.5 = 0.75 of the way.
    ExpectNear(other->LocalScale(), Vector3(1, 1, 1) + Vector3(1, 2, 3) * 0.75f);
    Frames(15);
    // The world goal passes through the parent's transform, hence the tolerance; the local tweens
    // below must land on their goals exactly.
    ExpectNear(child->LocalPosition(), {10, 5, 0});
    ExpectNear(child->Position(), {20, 5, 0});
    EXPECT_EQ(other->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(other->LocalScale(), Vector3(2, 3, 4));
}

TEST_F(TargetTweenTest, RotateTakesTheShortWayUnlessToldToTurnFully) {
    auto* fast = Make("Fast")->GetTransform();
    fast->SetLocalEulerAngles({0, 0, -10});  // reads back as 350
    // The short way is 20 degrees, so a quarter of the time gives -10 + 5 = -5. Interpolating from
    // the read-back 350 down to 10 would give 265 instead.
    Tween::LocalRotate(fast, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    auto* full = Make("Full")->GetTransform();
    // A quarter of 720 is 180. That midway check is what proves the turning, as the final 720
    // degrees looks the same as no rotation.
    Tween::Rotate(full, {0, 0, 720}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(Quaternion::Angle(fast->LocalRotation(), Quaternion::Euler(0, 0, -5)), 0.0f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(full->Rotation(), Quaternion::Euler(0, 0, 180)), 0.0f, 0.05f);
    Frames(45);
    EXPECT_NEAR(Quaternion::Angle(fast->LocalRotation(), Quaternion::Euler(0, 0, 10)), 0.0f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(full->Rotation(), Quaternion::Identity()), 0.0f, 0.05f);
}

TEST_F(TargetTweenTest, PunchScaleSwingsWithinItsElasticityAndEndsAtItsStart) {
    // Elasticity bounds the swing back past the start. With a punch of 0.5, a value of 0.2 allows
    // down to 0.8 - 0.1 = 0.7, and 0 allows nothing below 0.8 but rounding.
    for (float elasticity : {0.0f, 0.2f, 1.0f}) {
        SCOPED_TRACE(elasticity);
        auto* t = Make("Star")->GetTransform();
        t->SetLocalScale({0.8f, 0.8f, 0.8f});
        // Both begin at the rest scale, so they move only when the punch really leaves it.
        float hi = 0.8f;
        float lo = 0.8f;
        TweenHandle h = Tween::PunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f, 6, elasticity).OnUpdate([&] {
            hi = std::max(hi, t->LocalScale().x);
            lo = std::min(lo, t->LocalScale().x);
        });
        Frames(29);
        EXPECT_TRUE(h.IsActive());
        Frames(1);
        EXPECT_FALSE(h.IsActive());
        // Compared exactly: no remainder of the swing may stay on the scale after the last frame.
        EXPECT_EQ(t->LocalScale(), Vector3(0.8f, 0.8f, 0.8f));
        EXPECT_GT(hi, 0.8f + 0.25f) << "the first swing goes well out along the punch";
        EXPECT_LE(hi, 0.8f + 0.5f);
        EXPECT_GE(lo, 0.8f - 0.5f * elasticity - 1e-6f);
        if (elasticity > 0) {
            EXPECT_LT(lo, 0.8f - 0.01f * elasticity) << "and swings back past the start";
        }
    }
}

TEST_F(TargetTweenTest, CompletedPunchIsBackAtItsStart) {
    auto* t = Make("Icon")->GetTransform();
    TweenHandle h = Tween::PunchScale(t, {1, 1, 1}, 1.0f);
    Frames(7);
    EXPECT_NE(t->LocalScale(), Vector3::One());
    // For a punch the end is the start, so completing it midway must restore the scale, not add
    // the full punch.
    h.Complete();
    EXPECT_EQ(t->LocalScale(), Vector3::One());
}

TEST_F(TargetTweenTest, UiTweensWorkThroughTheNamedMembers) {
    GameObject* go = Make("Ui");
    auto* image = go->AddComponent<FakeImage>();
    // Two images are used because a color tween and a fade on the same one would both write its
    // alpha.
    auto* faded = go->AddComponent<FakeImage>();
    auto* group = go->AddComponent<FakeCanvasGroup>();
    auto* rect = go->AddComponent<FakeRect>();
    faded->color = {0.2f, 0.4f, 0.6f, 1.0f};

    Tween::Color(image, Color(0, 0, 0, 0.5f), 0.5f);
    Tween::Fade(faded, 0.0f, 0.5f);
    Tween::Fade(group, 0.25f, 0.5f);
    Tween::AnchorPos(rect, {30, -40}, 0.5f);
    Tween::Pivot(rect, {0, 1}, 0.5f);
    Tween::SizeDelta(rect, {200, 50}, 0.5f);
    Frames(30);
    EXPECT_EQ(image->color, Color(0, 0, 0, 0.5f));
    EXPECT_EQ(faded->color, Color(0.2f, 0.4f, 0.6f, 0.0f)) << "a fade touches only the alpha";
    EXPECT_EQ(group->alpha, 0.25f);
    EXPECT_EQ(rect->anchored, Vector2(30, -40));
    EXPECT_EQ(rect->pivot, Vector2(0, 1));
    EXPECT_EQ(rect->size, Vector2(200, 50));
}

TEST_F(TargetTweenTest, DestroyedTargetStopsItsTweensSilently) {
    ScopedLogCapture cap;
    GameObject* go = Make("Doomed");
    auto* image = go->AddComponent<FakeImage>();
    Transform* t = go->GetTransform();
    int completions = 0;
    TweenHandle scale = Tween::Scale(t, 2.0f, 1.0f).OnComplete([&] { ++completions; });
    TweenHandle color = Tween::Color(image, Color::Black(), 1.0f).OnComplete([&] { ++completions; });
    // A sequence of several targets plays on past the lost one.
    auto* survivor = Make("Survivor")->GetTransform();
    int sequenceEnd = 0;
    // The first move loses its target, but the joined one still runs its full second, so the
    // callback after them fires once.
    TweenHandle seq = Tween::Sequence()
                          .Append(Tween::LocalMove(t, {5, 0, 0}, 1.0f))
                          .Join(Tween::LocalMove(survivor, {5, 0, 0}, 1.0f))
                          .AppendCallback([&] { ++sequenceEnd; });
    // A sequence with the doomed object as its own target stops with it.
    int ownedEnd = 0;
    TweenHandle owned = Tween::Sequence().AppendInterval(1.0f).AppendCallback([&] { ++ownedEnd; }).SetTarget(image);
    Frames(10);
    EXPECT_TRUE(Tween::IsTweening(t));
    Object::Destroy(go);
    // Runs to frame 130, well past frame 60 where the tweens would have completed.
    Frames(120);  // under ASan: no write to the freed objects
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(color.IsActive());
    EXPECT_FALSE(owned.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(ownedEnd, 0);
    EXPECT_EQ(sequenceEnd, 1);
    EXPECT_EQ(survivor->LocalPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(cap->Entries().size(), 0u) << "silently";
    // The handle still reaches its tween here, but the target reads as null and not as a stale
    // pointer.
    EXPECT_EQ(scale->Target(), nullptr);
    scale.Kill(true);  // still harmless
    color.Complete();
    EXPECT_EQ(completions, 0);
}

TEST_F(TargetTweenTest, TargetDestroyedByTheTweensOwnCallbackGetsNoFurtherWrites) {
    enum class When { Start, StepComplete, LastUpdate };
    // The target dies inside the tween's own update at three moments: at the start, at the end of
    // a loop, and in the last update before completion is reported. After none of them may the
    // setter or OnComplete run.
    for (When when : {When::Start, When::StepComplete, When::LastUpdate}) {
        SCOPED_TRACE(static_cast<int>(when));
        GameObject* go = Make("Doomed");
        auto* image = go->AddComponent<FakeImage>();
        bool destroyed = false;
        int writesAfter = 0;
        int completions = 0;
        float value = 0.0f;
        auto destroy = [&] {
            // Destroyed at once, so the target is already gone when control returns to the tween.
            world.DestroyImmediate(go);
            destroyed = true;
        };
        TweenHandle h = Tween::To([&] { return value; },
                                  [&](float v) {
                                      value = v;
                                      if (destroyed) ++writesAfter;
                                  },
                                  1.0f, 0.25f)
                            .SetTarget(image)
                            .SetLoops(2)
                            .OnComplete([&] { ++completions; });
        if (when == When::Start) h.OnStart(destroy);
        if (when == When::StepComplete) h.OnStepComplete([&] {
            // The tween has two loops; the flag keeps a second step from destroying the object
            // again.
            if (!destroyed) destroy();
        });
        if (when == When::LastUpdate) h.OnUpdate([&] {
            // With restarting loops the end of the first loop already shows the start value again,
            // so 1 is seen only in the last update.
            if (value == 1.0f && !destroyed && h->Target()) destroy();
        });
        Frames(60);
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(writesAfter, 0);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TargetTweenTest, KillAndCompleteByTarget) {
    auto* a = Make("A")->GetTransform();
    auto* b = Make("B")->GetTransform();
    int completions = 0;
    Tween::Scale(a, 2.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween::LocalMove(a, {1, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    TweenHandle onB = Tween::Scale(b, 3.0f, 1.0f);
    Frames(30);
    // The result counts the tweens ended, here the scale and the move, so the Kill by the same
    // target below finds none left.
    EXPECT_EQ(Tween::Complete(a), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(a->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(a->LocalPosition(), Vector3(1, 0, 0));
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_EQ(Tween::Kill(a), 0);
    EXPECT_TRUE(onB.IsPlaying());
    EXPECT_EQ(Tween::Kill(b), 1);
    EXPECT_FALSE(onB.IsActive());
    // Killed at half time, b stays where the ease had brought it: 1 + 2 * 0.75 = 2.5.
    EXPECT_NEAR(b->LocalScale().x, 1.0f + 2.0f * 0.75f, 1e-4f);
}

}  // namespace
}  // namespace engine
