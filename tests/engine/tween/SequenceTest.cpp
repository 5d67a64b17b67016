/*
 * Drives sequences of tweens through a world of fixed steps and checks what runs, in which order
 * and on which frame. Tests build a sequence, advance frames and then compare either a log of
 * callbacks stamped with frame numbers or the values the tweens wrote. The arithmetic is 60 frames
 * to the second, so a time of 0.25 falls on frame 15. Covered are placement, looping with rewind,
 * killing and completing, nesting, and the rules for changing a sequence once built.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick();
    }
    // Stamps are relative to base, so a test that runs several cases in one world gets the same
    // numbers in each.
    void Log(const std::string& event) { log.push_back(std::to_string(Time::FrameCount() - base) + " " + event); }
    std::function<void()> Logger(std::string event) {
        return [this, event] { Log(event); };
    }
    // A float tween that logs its start and completion.
    TweenHandle Logged(const std::string& name, float duration, float* value = nullptr) {
        // Without a caller's value the tween gets its own float in scratch. The deque matters:
        // emplace_back leaves references to existing elements valid, whereas a growing vector
        // would leave the pointers in earlier lambdas dangling.
        float* v = value ? value : &scratch.emplace_back(0.0f);
        return Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, duration)
            .OnStart(Logger(name + " start"))
            .OnComplete(Logger(name + " done"));
    }

    World world;
    std::vector<std::string> log;
    std::deque<float> scratch;
    uint64_t base = 0;  // frames are logged from here
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksRunInTimeOrder) {
    // Frames are time * 60, so 0.6 gives 36 and 0.75 gives 45. The inserted items keep their own
    // times although they are added after the end has moved to 0.75. Where times tie on frame 15,
    // B ends before C starts.
    Tween::Sequence()
        .AppendCallback(Logger("cb 0"))
        .Append(Logged("A", 0.5f))         // 0 .. 0.5
        .Join(Logged("B", 0.25f))          // 0 .. 0.25, with A
        .AppendInterval(0.25f)             // the end moves to 0.75
        .AppendCallback(Logger("cb 0.75"))
        .Insert(0.25f, Logged("C", 0.25f)) // 0.25 .. 0.5
        .InsertCallback(0.6f, Logger("cb 0.6"))
        .OnStart(Logger("seq start"))
        .OnComplete(Logger("seq done"));
    // Runs well past frame 45, so a callback firing twice would show up in the log.
    Frames(120);
    const std::vector<std::string> expected = {
        "1 seq start", "1 cb 0",  "1 A start", "1 B start", "15 B done", "15 C start",
        "30 A done",   "30 C done", "36 cb 0.6", "45 cb 0.75", "45 seq done",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(SequenceTest, LaterTweenOnTheSameValueStartsWhereTheEarlierEnded) {
    auto* t = world.CreateGameObject("Label")->GetTransform();
    // One big step crosses both tweens in one update.
    Tween::Sequence().Append(Tween::Scale(t, 2.0f, 0.1f)).Append(Tween::Scale(t, 3.0f, 0.1f).SetEase(Ease::Linear));
    // The step leaves 0.05 s for the second tween, half its length: 2 + (3 - 2) * 0.5 = 2.5. Had
    // its start been read while the sequence was built, it would run from 1 and give 2.
    world.Tick(0.15);
    EXPECT_NEAR(t->LocalScale().x, 2.5f, 1e-4f);
}

TEST_F(SequenceTest, LoopsRunEveryCallbackOncePerPassAndRewindToTheStartValues) {
    auto* t = world.CreateGameObject("Badge")->GetTransform();
    int atStart = 0;
    int atEnd = 0;
    int steps = 0;
    int done = 0;
    TweenHandle s = Tween::Sequence()
                        .InsertCallback(0.0f, [&] { ++atStart; })
                        .AppendInterval(0.5f)
                        .Append(Tween::LocalMove(t, {10, 0, 0}, 0.5f))
                        .AppendCallback([&] { ++atEnd; })
                        .SetLoops(3)
                        .OnStepComplete([&] { ++steps; })
                        .OnComplete([&] { ++done; });
    // One pass lasts 0.5 + 0.5 = 1 s, or 60 frames, so this stops one frame short of its end.
    Frames(59);
    EXPECT_EQ(atStart, 1);
    EXPECT_EQ(atEnd, 0);
    Frames(1);  // the first pass ends and the second begins in this update
    EXPECT_EQ(atEnd, 1);
    EXPECT_EQ(atStart, 2);
    EXPECT_EQ(t->LocalPosition().x, 0.0f) << "the restart puts the move back to its start";
    // Two more passes, up to frame 180. No restart follows the last one, so the move stays at 10.
    Frames(120);
    EXPECT_EQ(atStart, 3);
    EXPECT_EQ(atEnd, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t->LocalPosition().x, 10.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EndlessShakeCycleReturnsToRestEachPass) {
    // The album button's shake: zoom, wobble, back, wait; repeated "forever".
    auto* t = world.CreateGameObject("Button")->GetTransform();
    // The steps add up to 0.1 + 3 * 0.05 + 0.1 + 0.15 = 0.5 s, the 30 frames per pass used below.
    TweenHandle shake = Tween::Sequence()
                            .Append(Tween::Scale(t, 1.2f, 0.1f))
                            .Append(Tween::LocalRotate(t, {0, 0, 5}, 0.05f))
                            .Append(Tween::LocalRotate(t, {0, 0, -5}, 0.05f))
                            .Append(Tween::LocalRotate(t, {0, 0, 0}, 0.05f))
                            .Append(Tween::Scale(t, 1.0f, 0.1f))
                            .AppendInterval(0.15f)
                            .SetLoops(2147483647);
    for (int pass = 0; pass < 5; ++pass) {
        Frames(30);  // 0.5 s: one pass
        EXPECT_NEAR(t->LocalScale().x, 1.0f, 1e-5f);
        EXPECT_NEAR(Quaternion::Angle(t->LocalRotation(), Quaternion::Identity()), 0.0f, 0.01f);
    }
    // This is 0.15 s into the pass, where the first rotation is at its 5 degree end.
    Frames(9);  // mid-wobble
    EXPECT_GT(Quaternion::Angle(t->LocalRotation(), Quaternion::Identity()), 1.0f);
    EXPECT_TRUE(shake.IsPlaying());
    shake.Kill();
    // A tween still running would overwrite this in the frames that follow.
    t->SetLocalRotation(Quaternion::Identity());
    Frames(10);
    EXPECT_EQ(t->LocalRotation(), Quaternion::Identity());
}

TEST_F(SequenceTest, KillCompleteAndKillWithCompleteOnASequence) {
    struct Case {
        const char* name;
        void (*act)(const TweenHandle&);
        std::vector<std::string> expected;
        float value;
    };
    const Case cases[] = {
        {"Kill", [](const TweenHandle& h) { h.Kill(); }, {"1 cb 0", "1 A start"}, 0.75f},
        {"Kill(true)", [](const TweenHandle& h) { h.Kill(true); },
         {"1 cb 0", "1 A start", "30 A done", "30 B start", "30 B done", "30 cb end", "30 seq done"}, 1.0f},
        {"Complete", [](const TweenHandle& h) { h.Complete(); },
         {"1 cb 0", "1 A start", "30 A done", "30 B start", "30 B done", "30 cb end", "30 seq done"}, 1.0f},
    };
    // Each case acts at the middle of A, where the default ease gives 0.75. Both completing calls
    // run what is left in order, all on frame 30, while the plain kill leaves A where it was. The
    // second call, long after the end, must add nothing to the log.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        float a = 0.0f;
        base = Time::FrameCount();
        TweenHandle s = Tween::Sequence()
                            .InsertCallback(0.0f, Logger("cb 0"))
                            .Append(Logged("A", 1.0f, &a))
                            .Append(Logged("B", 1.0f))
                            .AppendCallback(Logger("cb end"))
                            .OnComplete(Logger("seq done"));
        Frames(30);
        c.act(s);
        Frames(150);
        c.act(s);
        EXPECT_EQ(log, c.expected);
        EXPECT_NEAR(a, c.value, 1e-5f);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, NestedSequencesPlayInPlace) {
    // The inner sequence's zero falls at 0.25 s of the outer one, so its callback runs on frame 15
    // and X plays from 15 to 30.
    SequenceHandle inner = Tween::Sequence().AppendCallback(Logger("inner 0")).Append(Logged("X", 0.25f));
    Tween::Sequence().Append(Logged("A", 0.25f)).Append(inner).AppendCallback(Logger("outer end"));
    Frames(60);
    const std::vector<std::string> expected = {"1 A start", "15 A done", "15 inner 0", "15 X start",
                                               "30 X done", "30 outer end"};
    EXPECT_EQ(log, expected);
}

TEST_F(SequenceTest, BuildingRulesAreEnforced) {
    SequenceHandle s = Tween::Sequence().AppendInterval(1.0f);
    TweenHandle t = Logged("T", 1.0f);
    s.Append(t);
    EXPECT_THROW(Tween::Sequence().Append(t), InvalidOperationException) << "already in a sequence";
    EXPECT_THROW(t.SetDelay(1.0f), InvalidOperationException) << "its timing belongs to the sequence";
    EXPECT_THROW(s.Append(s), InvalidOperationException);
    EXPECT_THROW(s.Append(TweenHandle()), ArgumentException);
    TweenHandle playing = Logged("P", 1.0f);
    // This frame starts both P and s, which the two checks below depend on.
    Frames(1);
    EXPECT_THROW(Tween::Sequence().Append(playing), InvalidOperationException) << "already playing on its own";
    EXPECT_THROW(s.AppendCallback([] {}), InvalidOperationException) << "started sequences are fixed";
    t.Complete();  // ignored: the sequence drives it
    EXPECT_TRUE(t.IsActive());
}

}  // namespace
}  // namespace engine
