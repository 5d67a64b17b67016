/*
 * Checks single tweens on a float: when they start, what they write and how often their callbacks
 * run. A probe owns the value, makes the tween over it and counts what happens, while the tests
 * step a world by whole frames and compare the counts with exact frame numbers. Delays, loops,
 * pausing and time scale all reduce to that frame arithmetic. The remaining tests are about
 * endings and errors: killing, completing, throwing callbacks, rejected arguments, and handles
 * that are empty or outlive their world.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// A float tweened from 0 to 1 over 1 s, with the frames of its callbacks.
struct Probe {
    float value = 0.0f;
    int setterCalls = 0;
    // Stays at -1 until completion, so an unfinished tween can't be mistaken for one that ended on
    // a real frame.
    int completedFrame = -1;
    int completions = 0;
    int starts = 0;
    int steps = 0;

    // The lambdas hold this, so the probe must stay in place and outlive any tween still running
    // on it. The tween begins from whatever value holds when it starts, which lets a test set
    // value beforehand.
    TweenHandle Make(float end = 1.0f, float duration = 1.0f) {
        return Tween::To([this] { return value; },
                         [this](float v) {
                             value = v;
                             ++setterCalls;
                         },
                         end, duration)
            .OnStart([this] { ++starts; })
            .OnStepComplete([this] { ++steps; })
            .OnComplete([this] {
                ++completions;
                completedFrame = static_cast<int>(Time::FrameCount());
            });
    }
};

class TweenTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick();
    }
    World world;  // 60 fps fixed steps
};

TEST_F(TweenTest, OneSecondAtSixtyFpsCompletesOnItsSixtiethUpdateWithTheExactEndValue) {
    Probe p;
    TweenHandle h = p.Make(0.3f);  // 0.3 is not exactly reachable by start + (end - start) * e
    EXPECT_EQ(p.setterCalls, 0) << "nothing is applied before the first tween phase";

    Frames(1);
    // The first update already counts one step of 1/60 s, which is why the sixtieth completes the
    // tween and not the sixty-first.
    EXPECT_NEAR(p.value, 0.3f * Easing::Evaluate(Ease::OutQuad, 1 / 60.0f), 1e-6f);
    Frames(29);
    EXPECT_NEAR(p.value, 0.3f * 0.75f, 1e-5f) << "out-quad is the default ease";
    Frames(29);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(p.completions, 0);
    Frames(1);
    EXPECT_EQ(p.value, 0.3f);
    EXPECT_EQ(p.completedFrame, 60);
    EXPECT_EQ(p.starts, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    Frames(5);
    EXPECT_EQ(p.completions, 1);
    // One write per frame, and none in the five frames after completion.
    EXPECT_EQ(p.setterCalls, 60);
}

class StartsTweenInUpdate : public Component {
public:
    uint64_t atFrame = 3;
    Probe probe;
    TweenHandle handle;

protected:
    void Update() override {
        // Matches a single frame, so only one tween is ever made over the probe.
        if (Time::FrameCount() == atFrame) handle = probe.Make().SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, TweenMadeInUpdateAdvancesInTheSameFrame) {
    auto* c = world.CreateGameObject("Starter")->AddComponent<StartsTweenInUpdate>();
    Frames(3);
    // Made and first advanced in frame 3, so the sixtieth update falls on frame 3 + 59 = 62.
    EXPECT_NEAR(c->probe.value, 1 / 60.0f, 1e-6f);
    Frames(58);
    EXPECT_EQ(c->probe.completions, 0);
    Frames(1);
    EXPECT_EQ(c->probe.completedFrame, 62);
    EXPECT_EQ(c->probe.value, 1.0f);
}

TEST_F(TweenTest, TweenMadeByATweenCallbackStartsInTheNextFrame) {
    Probe first;
    Probe second;
    // Runs on frame 30. The new tween first advances on frame 31 and needs 30 updates, so it ends
    // on frame 60; advancing in the frame of its creation would make that 59.
    first.Make(1.0f, 0.5f).OnComplete([&] { second.Make(1.0f, 0.5f); });
    Frames(30);
    EXPECT_EQ(second.setterCalls, 0);
    Frames(30);
    EXPECT_EQ(second.completedFrame, 60);
}

TEST_F(TweenTest, DelayCountsBeforeTheStartAndTheStartValueIsReadAfterIt) {
    Probe p;
    TweenHandle h = p.Make(10.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(10);
    p.value = 4.0f;  // changed during the delay: the tween starts from here
    Frames(19);
    EXPECT_EQ(p.starts, 0);
    EXPECT_EQ(p.setterCalls, 0);
    Frames(1);
    EXPECT_EQ(p.starts, 1);
    // The delay ends exactly on frame 30 with no time left over, so the first write is the start
    // value itself. Thirty frames later the tween is at 4 + (10 - 4) * 0.5 = 7.
    EXPECT_EQ(p.value, 4.0f);
    Frames(30);
    EXPECT_NEAR(p.value, 7.0f, 1e-4f);
    Frames(29);
    EXPECT_EQ(p.completions, 0);
    Frames(1);
    EXPECT_EQ(p.completedFrame, 90);
    EXPECT_EQ(p.value, 10.0f);
}

TEST_F(TweenTest, LoopsRestartFromTheStartValue) {
    Probe p;
    p.value = 2.0f;
    p.Make(4.0f, 0.5f).SetLoops(3).SetEase(Ease::Linear);
    Frames(29);
    EXPECT_EQ(p.steps, 0);
    Frames(1);
    EXPECT_EQ(p.steps, 1);
    EXPECT_EQ(p.value, 2.0f) << "the second loop begins at the start value";
    // Half of the second loop: 2 + (4 - 2) * 0.5 = 3.
    Frames(15);
    EXPECT_NEAR(p.value, 3.0f, 1e-4f);
    // Passes the loop ends on frames 60 and 90. No loop follows the last one, so the value stays
    // at 4 and does not go back to 2.
    Frames(45);
    EXPECT_EQ(p.steps, 3);
    EXPECT_EQ(p.completions, 1);
    EXPECT_EQ(p.completedFrame, 90);
    EXPECT_EQ(p.value, 4.0f);
}

TEST_F(TweenTest, YoyoLoopsPlayEverySecondLoopBackwards) {
    Probe p;
    // The second loop runs from 1 back to 0, so frame 45 is at 0.5 and the finished tween rests on
    // its start value.
    p.Make(1.0f, 0.5f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
    Frames(45);
    EXPECT_NEAR(p.value, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(p.completedFrame, 60);
    EXPECT_EQ(p.value, 0.0f);
}

TEST_F(TweenTest, EndlessLoopsKeepGoingAndCompleteEndsAtOnce) {
    // Both counts must behave as endless here: a loop is 15 frames, so 600 frames make 40 steps
    // and no completion.
    for (int loops : {-1, INT_MAX}) {
        SCOPED_TRACE(loops);
        Probe p;
        TweenHandle h = p.Make(1.0f, 0.25f).SetLoops(loops);
        Frames(600);
        EXPECT_TRUE(h.IsPlaying());
        EXPECT_EQ(p.steps, 40);
        EXPECT_EQ(p.completions, 0);
        // Moves on into the middle of a loop, so that completing has a distance to jump.
        Frames(7);
        h.Complete();  // must not walk two billion loops
        EXPECT_EQ(p.value, 1.0f);
        EXPECT_EQ(p.completions, 1);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenTest, KillCompleteAndKillWithCompleteSemantics) {
    struct Case {
        const char* name;
        void (*act)(const TweenHandle&);
        float value;  // after the action at the middle of a 0..1 tween
        int completions;
    };
    const Case cases[] = {
        {"Kill", [](const TweenHandle& h) { h.Kill(); }, 0.75f, 0},
        {"Kill(true)", [](const TweenHandle& h) { h.Kill(true); }, 1.0f, 1},
        {"Complete", [](const TweenHandle& h) { h.Complete(); }, 1.0f, 1},
    };
    // At 30 of 60 frames out-quad gives 0.75, which a plain kill keeps; the other two calls jump
    // to 1 and report completion.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe p;
        TweenHandle h = p.Make();
        Frames(30);
        c.act(h);
        EXPECT_NEAR(p.value, c.value, 1e-5f);
        EXPECT_EQ(p.completions, c.completions);
        EXPECT_FALSE(h.IsActive());
        EXPECT_FALSE(h.IsPlaying());
        // Again, and every other call: harmless on a finished tween.
        c.act(h);
        h.Kill();
        h.Kill(true);
        h.Complete();
        // A tween that was still being updated would change the value or the count in these
        // frames.
        Frames(60);
        EXPECT_NEAR(p.value, c.value, 1e-5f);
        EXPECT_EQ(p.completions, c.completions);
    }
}

TEST_F(TweenTest, CallbackCompletingItsOwnTweenCompletesItOnce) {
    // Without a guard each completion re-enters itself through OnUpdate until the stack runs out.
    struct Case {
        const char* name;
        void (*act)(const TweenHandle&);
    };
    const Case cases[] = {
        {"Complete", [](const TweenHandle& h) { h.Complete(); }},
        {"Kill(true)", [](const TweenHandle& h) { h.Kill(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int first = static_cast<int>(Time::FrameCount());
        Probe p;
        // Declared before the tween is made, because the callback refers to the handle of the
        // tween it belongs to.
        TweenHandle h;
        h = p.Make().OnUpdate([&] {
            if (p.value > 0.5f) c.act(h);
        });
        Frames(60);
        EXPECT_EQ(p.value, 1.0f);
        EXPECT_EQ(p.completions, 1);
        // Out-quad reaches 0.5 where (1 - t)^2 = 0.5, at t of about 0.293 or 17.6 frames.
        // Subtracting first keeps the second case, which begins after frame 60, comparable.
        EXPECT_EQ(p.completedFrame - first, 18) << "out-quad passes 0.5 in the 18th frame";
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenTest, CompleteBeforeTheStartReadsTheStartAndJumpsToTheEnd) {
    Probe p;
    TweenHandle h = p.Make(5.0f).SetDelay(2.0f);
    // Called during the delay and before any frame has run, so the start has to happen inside this
    // call, and only once.
    h.Complete();
    EXPECT_EQ(p.starts, 1);
    EXPECT_EQ(p.value, 5.0f);
    EXPECT_EQ(p.completions, 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotRealTimeOnes) {
    Probe scaled;
    Probe real;
    TweenHandle s = scaled.Make();
    // SetUpdate(true) takes the tween off the time scale, so it finishes on frame 60 in spite of
    // the freeze.
    real.Make().SetUpdate(true);
    Frames(30);
    const float frozenAt = scaled.value;
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(scaled.value, frozenAt);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(real.completedFrame, 60);
    Time::SetTimeScale(0.5f);
    // Half the tween is left, 0.5 s of scaled time, which takes 60 frames at half speed: 30 + 30 +
    // 60 = 120.
    Frames(59);
    EXPECT_EQ(scaled.completions, 0);
    Frames(1);
    EXPECT_EQ(scaled.completedFrame, 120);
}

TEST_F(TweenTest, PausedTweenHoldsAndPlayResumes) {
    Probe p;
    TweenHandle h = p.Make().SetEase(Ease::Linear);
    Frames(15);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    Frames(100);
    EXPECT_NEAR(p.value, 0.25f, 1e-5f);
    h.Play();
    // 15 frames before the pause, 100 held and 45 after it make 160.
    Frames(45);
    EXPECT_EQ(p.completedFrame, 160);
}

TEST_F(TweenTest, CustomCurveShapesTheTween) {
    Probe p;
    // The function takes the place of the default ease and receives progress from 0 to 1; at half
    // time it gives 0.5 cubed, 0.125.
    p.Make().SetEase([](float t) { return t * t * t; });
    Frames(30);
    EXPECT_NEAR(p.value, 0.125f, 1e-5f);
}

TEST_F(TweenTest, ThrowingTweenIsKilledAndLoggedWhileOthersGoOn) {
    struct Case {
        const char* name;
        TweenHandle (*make)(Probe&);
    };
    const Case cases[] = {
        {"setter", [](Probe&) {
             return Tween::To([] { return 0.0f; }, [](float v) { if (v > 0.5f) throw std::runtime_error("bad setter"); },
                              1.0f, 1.0f);
         }},
        {"OnComplete", [](Probe& p) {
             return p.Make(1.0f, 0.5f).OnComplete([] { throw std::runtime_error("bad callback"); });
         }},
        {"sequence callback", [](Probe& p) {
             // Converted to a plain TweenHandle so that the sequence fits the same function type
             // as the other cases.
             return TweenHandle(Tween::Sequence()
                                    .AppendInterval(0.5f)
                                    .AppendCallback([] { throw std::runtime_error("bad step"); })
                                    .AppendInterval(0.1f)
                                    .AppendCallback([&p] { ++p.completions; }));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCapture cap;
        Probe failing;
        Probe other;
        TweenHandle bad = c.make(failing);
        other.Make();
        Frames(60);
        EXPECT_TRUE(cap->Contains(LogLevel::Error, "[TweenManager]"));
        // A single entry, because the tween is killed at the throw and can't fail again on the
        // next frame.
        EXPECT_EQ(cap->Count(LogLevel::Error), 1u);
        EXPECT_FALSE(bad.IsActive());
        // In the sequence case this counts the callback 0.1 s after the throwing one, which must
        // not be reached.
        EXPECT_EQ(failing.completions, 0);
        // Ending on the last of its 60 frames shows that the other tween's exception cost it no
        // update.
        EXPECT_EQ(other.completedFrame, static_cast<int>(Time::FrameCount()));
        EXPECT_EQ(other.value, 1.0f);
    }
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelay) {
    int frame = -1;
    int calls = 0;
    Tween::DelayedCall(0.25f, [&] {
        ++calls;
        frame = static_cast<int>(Time::FrameCount());
    });
    // Twice the delay, so a repeating call would raise the count to 2. The single call is due on
    // frame 0.25 * 60 = 15.
    Frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(frame, 15);
}

TEST_F(TweenTest, InvalidArgumentsAreRejected) {
    float x = 0;
    auto get = [&] { return x; };
    auto set = [&](float v) { x = v; };
    // Negative times, a yoyo sequence and a null target are refused while the tween is being
    // built, not on a later frame.
    EXPECT_THROW(Tween::To(get, set, 1.0f, -1.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(Tween::To(get, set, 1.0f, 1.0f).SetDelay(-0.5f), ArgumentOutOfRangeException);
    EXPECT_THROW(Tween::Sequence().SetLoops(2, LoopType::Yoyo), ArgumentException);
    EXPECT_THROW(Tween::Scale(nullptr, 1.0f, 1.0f), ArgumentException);
}

// Has no fixture, because it needs moments without a world: before one exists and after it is
// gone.
TEST(TweenHandleTest, EmptyHandlesAndHandlesOutlivingTheirWorldAreSafe) {
    TweenHandle empty;
    EXPECT_FALSE(empty);
    empty.Kill(true);
    empty.Complete();
    EXPECT_FALSE(empty.IsActive());

    TweenHandle kept;
    int completions = 0;
    {
        World world;
        float x = 0;
        kept = Tween::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).OnComplete([&] { ++completions; });
        world.Tick();
        EXPECT_TRUE(kept.IsActive());
        kept.Kill();
    }
    // The world is destroyed by now, so the handle must answer these calls without it, and the
    // completion count must stay at 0.
    kept.Kill(true);
    kept.Complete();
    EXPECT_FALSE(kept.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_THROW(Tween::Sequence(), InvalidOperationException) << "no world, no tweens";
    EXPECT_EQ(Tween::Kill(nullptr), 0) << "but killing stays safe at shutdown";
}

}  // namespace
}  // namespace engine
