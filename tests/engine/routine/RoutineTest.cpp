/*
 * Runs coroutines on a component while the world ticks, and checks in which frame each step
 * happens. Host offers the routines, which write a step name and frame number to its log; the
 * tests start them, tick the world and compare the log with the expected frames. StartRoutine runs
 * a routine up to its first wait, and later steps happen inside World::Tick, so a change made
 * between two ticks is noticed in the next one. Other tests cover stopping, exceptions and
 * stepping a routine by hand without ticks.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Records the frame at which each step of a routine ran.
class Host : public Component {
public:
    // Entries look like "frame@2". Tests compare the whole list, its last entry or just its size,
    // so an extra Mark in a routine changes several expectations.
    std::vector<std::string> log;

    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::FrameCount())); }

    // Waits n times, and "end" falls in the same frame as the last "frame" because no wait lies
    // between them. With n = 0 it would run through without waiting.
    Routine Frames(int n) {
        Mark("begin");
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            Mark("frame");
        }
        Mark("end");
    }
    Routine Seconds(double s) {
        Mark("begin");
        co_await WaitForSeconds(s);
        Mark("end");
    }
    Routine RealSeconds(double s) {
        Mark("begin");
        co_await WaitForSecondsRealtime(s);
        Mark("end");
    }
    // Keeps just the address, so the bool must outlive the wait. The closure's capture is a plain
    // pointer with nothing to release, unlike a captured shared_ptr.
    Routine Until(const bool* flag) {
        Mark("begin");
        co_await WaitUntil([flag] { return *flag; });
        Mark("end");
    }
    // The safe waits, written inside the co_await expression as intended.
    Routine UntilSet(std::shared_ptr<bool> flag) {
        // The pointer goes to the wait directly instead of into a closure, so the wait itself
        // keeps the flag alive.
        co_await WaitUntil(flag);
        Mark("set");
    }
    Routine UntilCount(std::shared_ptr<int> count) {
        // The lambda captures nothing; it receives the current count as an argument at each check.
        co_await WaitUntil(count, [](const int& n) { return n >= 3; });
        Mark("counted");
    }
    Routine While(const bool* flag) {
        co_await WaitWhile([flag] { return *flag; });
        Mark("end");
    }
    // Takes the name by value so that the coroutine keeps its own copy across the wait. A
    // reference could dangle by the time ".end" is written.
    Routine Child(std::string name) {
        Mark(name + ".begin");
        co_await NextFrame();
        Mark(name + ".end");
    }
    Routine Instant(std::string name) {
        Mark(name);
        // Needed although it returns nothing: with no co_await in the body, this keyword is what
        // makes the function a coroutine.
        co_return;
    }
    Routine Parent() {
        Mark("parent.begin");
        co_await Child("a");
        Mark("parent.middle");
        co_await Instant("b");
        Mark("parent.end");
    }
    // The pair is a copy, yet calling the callback on the caller's original ends this wait, so
    // copies share their state.
    Routine Callback(CallbackWait pair, bool fireEarly) {
        if (fireEarly) pair.callback();
        Mark("begin");
        co_await pair;
        Mark("end");
    }
    Routine Operation(std::shared_ptr<AsyncOperation> op) {
        co_await op;
        Mark("done");
    }
    // Waits once before throwing, so the exception arises during a tick and not inside
    // StartRoutine.
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }
    Routine AwaitsAThrowingChild() {
        Mark("parent.begin");
        co_await Throws();
        Mark("parent.after");
    }
    // Stopping does not cut off the code that is running: "stopped" is still written, and the next
    // co_await is where the routine ends for good.
    Routine StopsItself() {
        co_await NextFrame();
        StopAllRoutines();
        Mark("stopped");  // runs on to its next wait
        co_await NextFrame();
        Mark("never");
    }
    // Takes a pointer because the victim starts after this routine. The handle is read after the
    // first wait, when the test has filled it in.
    Routine Stops(const RoutineHandle* victim) {
        co_await NextFrame();
        Mark("stopper");
        StopRoutine(*victim);
    }
};

class RoutineTest : public ::testing::Test {
protected:
    World world;
    // Uses world in its initializer, so it must stay declared after it.
    Host* host = world.CreateGameObject("Host")->AddComponent<Host>();
};

TEST_F(RoutineTest, StartsAtOnceAndResumesOncePerFrameAfterUpdate) {
    world.Tick();  // frame 1
    host->StartRoutine(host->Frames(2));
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin@1"})) << "runs up to its first wait at once";
    world.Tick();
    world.Tick();
    world.Tick();
    // Frames(2) started in frame 1 waits twice, which gives frames 2 and 3. The third tick adds
    // nothing, and the routine is no longer counted as running.
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin@1", "frame@2", "frame@3", "end@3"}));
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST(RoutineWaitTest, EveryTimedAndConditionalWait) {
    struct Case {
        const char* name;
        std::function<Routine(Host*)> make;
        std::function<void()> during;  // run before each frame
        std::string expectedEnd;
    };
    // Static so that the lambdas in the table can use it without a capture. It therefore keeps its
    // value between cases and is reset before each one.
    static bool flag;
    flag = false;
    // The step in "during" runs before the tick, so it sees the number of the previous frame.
    // While frozen it sees 0 to 29 before frames 1 to 30; frames 31 to 60 then supply 30/60 = 0.5
    // s, hence end@60. Likewise the flag set at count 9 is seen in frame 10.
    std::vector<Case> cases = {
        // 1 s of scaled time at 60 fps, started in frame 0: resumes in the frame at which time reaches 1 s.
        {"seconds", [](Host* h) { return h->Seconds(1.0); }, [] {}, "end@60"},
        // Time scale 0.5: scaled seconds take twice the frames.
        {"seconds at half speed", [](Host* h) { return h->Seconds(0.5); }, [] { Time::SetTimeScale(0.5f); }, "end@60"},
        // Real seconds ignore the time scale.
        {"real seconds", [](Host* h) { return h->RealSeconds(0.5); }, [] { Time::SetTimeScale(0.0f); }, "end@30"},
        // Time scale 0 freezes the wait; it goes on from where it was once time runs again.
        {"seconds while frozen", [](Host* h) { return h->Seconds(0.5); },
         [] { Time::SetTimeScale(Time::FrameCount() < 30 ? 0.0f : 1.0f); }, "end@60"},
        {"until", [](Host* h) { return h->Until(&flag); }, [] { if (Time::FrameCount() == 9) flag = true; }, "end@10"},
    };
    for (auto& c : cases) {
        // A new world per case starts the frame count at 0 again, which the expected frame numbers
        // rely on.
        World w;
        auto* h = w.CreateGameObject("h")->AddComponent<Host>();
        flag = false;
        h->StartRoutine(c.make(h));
        // Twice as many frames as the latest expected end, so a routine that resumes somewhat late
        // shows a wrong frame number instead of no end at all.
        for (int i = 0; i < 120; ++i) {
            c.during();
            w.Tick();
        }
        // Must be an ASSERT: back() on an empty log is undefined behaviour.
        ASSERT_FALSE(h->log.empty()) << c.name;
        EXPECT_EQ(h->log.back(), c.expectedEnd) << c.name;
    }
}

// GCC 12 releases the captures of a closure written in a co_await operand twice;
// these waits must hold exactly their own references. Should that come back,
// the state is freed under the test's feet (AddressSanitizer reports it) or the
// counts below are off.
TEST_F(RoutineTest, SafeWaitsHoldWhatTheyReadUntilTheyEnd) {
    auto flag = std::make_shared<bool>(false);
    auto count = std::make_shared<int>(0);
    host->StartRoutine(host->UntilSet(flag));
    host->StartRoutine(host->UntilCount(count));
    // The count rises after each tick, so the checks in frames 1, 2 and 3 read 0, 1 and 2. The
    // value 3 is first read in frame 4.
    for (int frame = 1; frame <= 3; ++frame) {
        world.Tick();
        ++*count;
    }
    EXPECT_GT(flag.use_count(), 1) << "the waiting routine holds the flag";
    EXPECT_EQ(host->log, (std::vector<std::string>{})) << "the count reached 3 after the last check";
    world.Tick();
    EXPECT_EQ(host->log, (std::vector<std::string>{"counted@4"}));
    *flag = true;
    world.Tick();
    EXPECT_EQ(host->log, (std::vector<std::string>{"counted@4", "set@5"}));
    // The one owner left is the local variable. A higher count would mean a leaked reference, a
    // lower one a double release.
    EXPECT_EQ(flag.use_count(), 1) << "released once, when the routine ended";
    EXPECT_EQ(count.use_count(), 1);

    // A null pointer counts as a condition already met, but the routine still resumes in the next
    // tick and not at once.
    host->StartRoutine(host->UntilSet(nullptr));
    world.Tick();
    EXPECT_EQ(host->log.back(), "set@6") << "no flag: nothing to wait for";
}

TEST_F(RoutineTest, WaitWhileEndsOnTheFirstCheckItIsFalse) {
    bool busy = true;
    host->StartRoutine(host->While(&busy));
    world.Tick();
    world.Tick();
    EXPECT_TRUE(host->log.empty());
    busy = false;
    world.Tick();
    EXPECT_EQ(host->log, (std::vector<std::string>{"end@3"}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsAtOnceAndTheCallerGoesOnWhenItEnds) {
    world.Tick();  // frame 1
    host->StartRoutine(host->Parent());
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent.begin@1", "a.begin@1"}));
    world.Tick();
    // In frame 2 the child ends and the parent goes on without losing a frame. Instant never
    // waits, so "b" and "parent.end" follow in that same frame.
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent.begin@1", "a.begin@1", "a.end@2", "parent.middle@2", "b@2",
                                                   "parent.end@2"}));
}

TEST_F(RoutineTest, CallbackWaitEndsAfterTheCallbackEvenWhenItFiredBeforeTheWait) {
    auto later = WaitForCallback();
    host->StartRoutine(host->Callback(later, false));
    world.Tick();
    EXPECT_EQ(host->log.size(), 1u);
    later.callback();
    later.callback();  // harmless
    world.Tick();
    EXPECT_EQ(host->log.back(), "end@2");

    host->log.clear();
    host->StartRoutine(host->Callback(WaitForCallback(), true));
    world.Tick();
    // Firing early does not skip the wait: the routine begins in frame 2 and goes on in the next
    // tick, frame 3.
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin@2", "end@3"}));
}

TEST_F(RoutineTest, AwaitsAnAsyncOperation) {
    auto op = std::make_shared<AsyncOperation>();
    host->StartRoutine(host->Operation(op));
    world.Tick();
    EXPECT_TRUE(host->log.empty());
    op->Complete();
    world.Tick();
    EXPECT_EQ(host->log, (std::vector<std::string>{"done@2"}));
}

// The three rounds disable the component, deactivate its object and destroy the component. They
// share one world, so a routine left over from one round would also spoil the count in the next.
TEST_F(RoutineTest, StopsWhenTheComponentIsDisabledDeactivatedOrDestroyed) {
    for (int how = 0; how < 3; ++how) {
        auto* h = world.CreateGameObject("h" + std::to_string(how))->AddComponent<Host>();
        h->StartRoutine(h->Frames(100));
        world.Tick();
        // "begin" from the start and one "frame" from the tick; the later checks expect this size
        // to stay the same.
        ASSERT_EQ(h->log.size(), 2u);
        if (how == 0) h->SetEnabled(false);
        if (how == 1) h->GetGameObject()->SetActive(false);
        if (how == 2) Object::Destroy(h);
        world.Tick();
        EXPECT_EQ(world.RunningRoutineCount(), 0u) << how;
        // The component has been destroyed by now, so h must not be used again in this round.
        if (how == 2) continue;
        EXPECT_EQ(h->log.size(), 2u) << how;
        if (how == 0) h->SetEnabled(true);
        if (how == 1) h->GetGameObject()->SetActive(true);
        world.Tick();
        EXPECT_EQ(h->log.size(), 2u) << "a stopped routine does not come back";
    }
}

TEST_F(RoutineTest, StopRoutineByHandleStopsOnlyThatOne) {
    auto a = host->StartRoutine(host->Frames(10));
    host->StartRoutine(host->Frames(10));
    EXPECT_EQ(world.RunningRoutineCount(), 2u);
    host->StopRoutine(a);
    // The count is checked after a tick, when the stopped routine has left the list and the other
    // is still waiting.
    world.Tick();
    EXPECT_EQ(world.RunningRoutineCount(), 1u);
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndStopped) {
    ScopedLogCapture log;
    host->StartRoutine(host->Throws());
    world.Tick();
    // The second tick shows that the failed routine is not resumed again and that the world goes
    // on working after the exception.
    world.Tick();
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "A routine of Host/Host threw: routine failed"));
}

TEST_F(RoutineTest, AChildThatThrowsStopsItsCallerToo) {
    ScopedLogCapture log;
    host->StartRoutine(host->AwaitsAThrowingChild());
    for (int i = 0; i < 3; ++i) world.Tick();
    // "parent.after" is missing because the child's exception passes through the co_await into the
    // parent, which does not catch it.
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent.begin@0"}));
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "routine failed"));
}

TEST_F(RoutineTest, StoppedFromInsideItselfOrFromAnotherRoutineInTheSameFrame) {
    host->StartRoutine(host->StopsItself());
    for (int i = 0; i < 3; ++i) world.Tick();
    EXPECT_EQ(host->log, (std::vector<std::string>{"stopped@1"}));

    // The stopper resumes first in frame N; its victim, later in the list, must not resume in N.
    host->log.clear();
    RoutineHandle victim;
    auto* other = world.CreateGameObject("Other")->AddComponent<Host>();
    // Started before the victim, so it comes first when both resume in frame 4. In the other order
    // the victim would write "frame@4" before being stopped.
    other->StartRoutine(other->Stops(&victim));
    victim = host->StartRoutine(host->Frames(5));
    for (int i = 0; i < 3; ++i) world.Tick();
    EXPECT_EQ(other->log, (std::vector<std::string>{"stopper@4"}));
    // The three earlier ticks put the start in frame 3. The stopper belongs to another component,
    // so a handle also works on a routine that its caller did not start.
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin@3"}));
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesDoNotStartOnAnInactiveComponent) {
    ScopedLogCapture log;
    host->SetEnabled(false);
    // The handle tests as false and the log stays empty: not even the part before the first wait
    // runs.
    EXPECT_FALSE(host->StartRoutine(host->Frames(1)));
    EXPECT_TRUE(host->log.empty());
}

TEST(RoutineStepTest, MoveNextStepsByHandIgnoringWhatItWaitsFor) {
    World world;
    auto* host = world.CreateGameObject("h")->AddComponent<Host>();
    // The world is never ticked here, so the 100 seconds cannot pass; the second MoveNext simply
    // steps over the wait. True means it stopped at a wait, false that it has ended.
    Routine r = host->Seconds(100.0);
    EXPECT_TRUE(host->log.empty()) << "a routine starts lazily";
    EXPECT_TRUE(r.MoveNext());
    EXPECT_EQ(host->log.size(), 1u);
    EXPECT_FALSE(r.MoveNext());
    EXPECT_EQ(host->log.size(), 2u);
    EXPECT_TRUE(r.IsDone());
    EXPECT_FALSE(r.MoveNext());

    Routine nested = host->Parent();
    int steps = 0;
    while (nested.MoveNext()) ++steps;
    // The first step goes through the parent into the child's wait and returns true. The second
    // runs everything that is left and returns false, so it is not counted.
    EXPECT_EQ(steps, 1) << "one wait inside the child";

    Routine failing = host->Throws();
    EXPECT_TRUE(failing.MoveNext());
    // Stepped by hand, the exception reaches the caller; under StartRoutine it is logged instead.
    EXPECT_THROW(failing.MoveNext(), std::runtime_error);
}

}  // namespace
