/*
 * Tests timers that are measured on the wall clock and stored in the preferences, so that they go
 * on while the app is closed. The clock is frozen and moved by hand: Pass advances it and ticks
 * the world once, and RestartAt rebuilds the manager and its handle at a new time, which makes the
 * manager load what was stored. The counter shows how often completion was raised since the last
 * Make.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/WallClock.h"
#include "game/contracts/TimerHandle.h"
#include "game/progress/TimerManager.h"
#include "support/GameTestSupport.h"

using namespace game::progress;
using engine::DateTime;
using engine::TimeSpan;
using engine::WallClock;

namespace {

const DateTime Start = DateTime::FromCivil(2024, 3, 1, 9, 0, 0);
constexpr int Gift = TimerIdentifiers::DAILY_REWARD_PAGE;

class TimerTest : public testing_support::GameTestBase, public ::testing::Test {
protected:
    void SetUp() override {
        // Frozen before the manager is made, so that it starts at a known time.
        WallClock::Freeze(Start);
        Make();
    }
    void Make() {
        timers = std::make_shared<TimerManager>();
        handle = std::make_unique<TimerHandle>(timers, Gift);
        completions = 0;
        // With false the callback waits for a completion to be raised; with true it would be
        // called at once for a timer that has already completed.
        handle->RegisterCallback([this] { ++completions; }, false);
    }
    // The app closes, the clock moves on while it is closed, the app starts again.
    void RestartAt(DateTime at) {
        // Both go before the restart, as they belong to the old run. The handle shares the
        // manager, so dropping one of them would keep the manager alive.
        handle.reset();
        timers.reset();
        Restart();
        WallClock::Freeze(at);
        Make();
    }
    void Pass(TimeSpan span) {
        // Moving the clock raises nothing by itself here; completions are expected after the tick
        // that follows.
        WallClock::Advance(span);
        world->Tick();
    }

    std::shared_ptr<TimerManager> timers;
    std::unique_ptr<TimerHandle> handle;
    int completions = 0;
};

TEST_F(TimerTest, ATimerSurvivesARestartAndCompletesWhenDue) {
    handle->SetTimer(TimeSpan::FromHours(24));
    const DateTime end = Start + TimeSpan::FromHours(24);
    // The whole text is compared, so a change to the keys, to their order or to the 2^62 added to
    // the ticks fails here.
    EXPECT_EQ(engine::Prefs::GetString("timersValue"),
              "{\"m_data\":[{\"m_id\":1,\"m_endTime\":" + std::to_string(end.ticks + (int64_t{1} << 62)) + "}]}");

    RestartAt(Start + TimeSpan::FromHours(2));
    EXPECT_TRUE(handle->IsTicking());
    EXPECT_FALSE(handle->IsCompleted());
    // 24 hours less the 2 that passed while the app was closed.
    EXPECT_EQ(handle->GetRemainingTime(), TimeSpan::FromHours(22));
    Pass(TimeSpan::FromHours(21));
    EXPECT_EQ(completions, 0);
    Pass(TimeSpan::FromHours(1));
    EXPECT_EQ(completions, 1) << "raised on the frame the wall clock reaches the end";
    EXPECT_TRUE(handle->IsCompleted());
    // A completed timer goes on counting as ticking until it is cancelled.
    EXPECT_TRUE(handle->IsTicking());
    Pass(TimeSpan::FromHours(1));
    EXPECT_EQ(completions, 1) << "once";
}

// The platform's delay takes at most 2^31 - 1 ms (about 24.8 days): a longer
// timer never raises Completed while the app runs, though it completes by date.
TEST_F(TimerTest, AWaitBeyondTheLongestDelayNeverRaisesWhileRunning) {
    const TimeSpan longest = TimeSpan::FromMilliseconds(2147483647.0);
    for (bool beyond : {false, true}) {
        SCOPED_TRACE(beyond ? "beyond the longest delay" : "the longest delay");
        // Sets the clock back and the counter to 0, so both rounds start alike and just the one
        // millisecond differs.
        RestartAt(Start);
        handle->SetTimer(beyond ? longest + TimeSpan::FromMilliseconds(1) : longest);
        Pass(longest + TimeSpan::FromHours(1));
        EXPECT_TRUE(handle->IsCompleted());
        EXPECT_EQ(completions, beyond ? 0 : 1);
    }
}

TEST_F(TimerTest, ARestartAfterTheEndRaisesNothingButCallsBackOnRequest) {
    handle->SetTimer(TimeSpan::FromHours(24));
    RestartAt(Start + TimeSpan::FromHours(30));
    EXPECT_TRUE(handle->IsCompleted());
    EXPECT_TRUE(handle->IsTicking());
    // The remaining time is not held at zero: 30 hours into a 24-hour timer it is minus 6 hours.
    EXPECT_LT(handle->GetRemainingTime(), TimeSpan{});
    Pass(TimeSpan::FromSeconds(1));
    EXPECT_EQ(completions, 0) << "a loaded timer past its end raises nothing by itself";
    int late = 0;
    // With true, a timer that has already completed calls back during the registration itself,
    // without a tick.
    handle->RegisterCallback([&] { ++late; }, true);
    EXPECT_EQ(late, 1);
    handle->RegisterCallback([&] { ++late; }, false);
    EXPECT_EQ(late, 1);
}

TEST_F(TimerTest, CancelWithCompleteRaisesOnlyForARunningTimer) {
    handle->SetTimer(TimeSpan::FromHours(1));
    // Cancelling a running timer with true raises its completion once and removes the timer, from
    // the store as well. It then counts as neither ticking nor completed.
    handle->CancelTimer(true);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(handle->IsTicking());
    EXPECT_FALSE(handle->IsCompleted());
    EXPECT_EQ(engine::Prefs::GetString("timersValue"), "{\"m_data\":[]}");
    Pass(TimeSpan::FromHours(2));
    EXPECT_EQ(completions, 1) << "the cancelled run stays silent";

    handle->SetTimer(TimeSpan::FromMinutes(1));
    Pass(TimeSpan::FromMinutes(2));
    EXPECT_EQ(completions, 2);
    handle->CancelTimer(true);
    EXPECT_EQ(completions, 2) << "already completed: nothing raised";
    handle->CancelTimer(false);
    EXPECT_EQ(completions, 2);
}

TEST_F(TimerTest, SettingAgainReplacesTheRunAndUnregisteredCallbacksStaySilent) {
    handle->SetTimer(TimeSpan::FromHours(1));
    // The second call moves the end from 1 hour to 3, so at 2 hours nothing may be raised, and at
    // 3 hours just one completion.
    handle->SetTimer(TimeSpan::FromHours(3));
    int other = 0;
    auto token = handle->RegisterCallback([&] { ++other; }, false);
    handle->UnregisterCallback(token);
    Pass(TimeSpan::FromHours(2));
    EXPECT_EQ(completions, 0) << "only the last run can complete";
    Pass(TimeSpan::FromHours(1));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(other, 0);
}

TEST_F(TimerTest, StoredValuesLoadAsDocumented) {
    std::ifstream beyondDouble(std::filesystem::path(GAME_FIXTURES_DIR) / "damaged" / "stored-1e400.json");
    struct Case {
        std::string stored;
        bool warns;
    } cases[] = {{"{\"m_data\":[]}", false},
                 {"not json", true},
                 {"{\"m_data\":[{\"m_id\":\"one\"}]}", true},
                 {std::string(std::istreambuf_iterator<char>(beyondDouble), {}), true}};  // [1e400]
    for (auto& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::Prefs::SetString("timersValue", c.stored);
        // The warning comes while the manager loads, so the capture must be in place before the
        // restart.
        engine::ScopedLogCapture log;
        RestartAt(Start);
        EXPECT_EQ(log->Contains(engine::LogLevel::Warning, "[TimerSaver]"), c.warns);
        for (int id : {1, 2, 99}) {
            // Whatever was stored, no timer may come out of it, and an id that was never set is
            // neither ticking nor completed.
            EXPECT_FALSE(timers->IsTicking(id));
            EXPECT_FALSE(timers->IsCompleted(id));
        }
        EXPECT_GT(timers->GetRemainingTime(7), TimeSpan::FromDays(365 * 1000)) << "unset: very large";
        // The next save writes a valid value.
        timers->SetTimer(2, TimeSpan::FromSeconds(10));
        // Searching backwards from position 0 can match only at the start, so this compares the
        // beginning of the text and leaves the end time out.
        EXPECT_EQ(engine::Prefs::GetString("timersValue").rfind("{\"m_data\":[{\"m_id\":2,\"m_endTime\":", 0), 0u);
    }
}

}  // namespace
