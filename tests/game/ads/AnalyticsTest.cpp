/*
 * Drives a LevelState by hand and compares what two listeners make of its events: OrvekAnalytics,
 * whose calls are recorded as text, and LogAnalytics, which writes log lines. The fake loader
 * decides which level is current, the state reports level and choice events, and the listeners
 * turn these into numbered levels, chunks and page choices. OrvekAnalytics also keeps a list of
 * pages already reported in Prefs, so several tests rebuild the objects to see what carries over
 * from one run to the next. The listeners must exist before the events are raised.
 */
#include <gtest/gtest.h>

#include "support/FakeLevelLoader.h"

#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/ads/LogAnalytics.h"
#include "game/ads/OrvekAnalytics.h"
#include "game/app/LevelState.h"
#include "support/GameTestSupport.h"

using namespace game::app;
using game::ads::LogAnalytics;
using game::ads::OrvekAnalytics;
using engine::Prefs;

namespace {

using FakeLoader = testing_support::FakeLevelLoader;

class AnalyticsTest : public testing_support::GameTestBase, public ::testing::Test {
protected:
    void SetUp() override { Make(); }
    // Built in order of need: the state takes the loader and the analytics take the state. The
    // level index 2 given here is reported as level 3.
    void Make() {
        loader = std::make_shared<FakeLoader>();
        loader->current = LevelID(Story::ManiacLateSpaceEarly, 2);
        state = std::make_shared<LevelState>(loader);
        analytics = std::make_unique<OrvekAnalytics>(state);
    }
    // Imitates closing and reopening the game. The analytics go before the state they were built
    // on, and both go before the base restarts. Prefs and the recorded calls outlast this, which
    // is what the restart tests rely on.
    void RestartGame() {
        analytics.reset();
        state.reset();
        Restart();
        Make();
    }
    // One whole answer to a choice. It works without a started level, so tests about pages can
    // leave the level events out.
    void Choice(int index, OutcomeType outcome) {
        state->OnChoiceStarted(index);
        state->OnChoiceEnded(index, outcome);
    }

    std::shared_ptr<FakeLoader> loader;
    std::shared_ptr<LevelState> state;
    std::unique_ptr<OrvekAnalytics> analytics;
};

TEST_F(AnalyticsTest, LevelsAndChunksAreNumberedFromOne) {
    // A page-based level counts choices from 0, a timeline level from 1.
    state->OnLevelStarted();
    Choice(0, OutcomeType::Good);
    Choice(1, OutcomeType::Bad);
    Choice(2, OutcomeType::Special);
    // Unlike Special, this outcome closes the chunk neither as completed nor as failed; only the
    // page_choice event is sent.
    Choice(3, OutcomeType::OneTimeSpecial);
    state->OnLevelFinished(Result::MakeCompleted());
    loader->current = LevelID(Story::ManiacLateSpaceEarly, 3);
    state->OnLevelStarted();
    // This choice is still open when the level fails, so it leaves a started chunk with no end and
    // no page_choice event.
    state->OnChoiceStarted(1);
    state->OnLevelFinished(Result::MakeFailed());
    // The order matters as well: the chunk's result comes before its page_choice event. Page
    // numbers are the choice index plus one, so index 1 in level 4 is page 2.
    EXPECT_EQ(testing_support::AnalyticsCalls(), (std::vector<std::string>{
                                                "trackLevelStarted [3]",
                                                "trackChunkStarted [\"page\",1]",
                                                "trackChunkCompleted []",
                                                "trackEvent [\"page_choice\",\"3_1\",\"Good\"]",
                                                "trackChunkStarted [\"page\",2]",
                                                "trackChunkFailed []",
                                                "trackEvent [\"page_choice\",\"3_2\",\"Bad\"]",
                                                "trackChunkStarted [\"page\",3]",
                                                "trackChunkCompleted []",
                                                "trackEvent [\"page_choice\",\"3_3\",\"Special\"]",
                                                "trackChunkStarted [\"page\",4]",
                                                "trackEvent [\"page_choice\",\"3_4\",\"OneTimeSpecial\"]",
                                                "trackLevelCompleted [3,0]",
                                                "trackLevelStarted [4]",
                                                "trackChunkStarted [\"page\",2]",
                                                "trackLevelFailed [4,0]",
                                            }));
}

TEST_F(AnalyticsTest, PageChoiceIsSentOncePerPageAcrossRestarts) {
    engine::ScopedLogCapture log;
    Choice(1, OutcomeType::Bad);
    // Level and page alone decide whether a page was reported, not the outcome. The first answer,
    // Bad, stands, and this one sends only chunk calls.
    Choice(1, OutcomeType::Good);  // answered again after a revive
    EXPECT_EQ(Prefs::GetString("TrackedPages"), "[{\"m_levelNumber\":3,\"m_pageNumber\":2}]");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "[OrvekAnalytics] Dispatched \"page_choice\" event Bad"));
    RestartGame();
    // The new analytics object knows page 2 only from Prefs, so silence here proves the list was
    // read back. Index 2 below is page 3, which is new and does send its event.
    Choice(1, OutcomeType::Good);
    Choice(2, OutcomeType::Good);
    EXPECT_EQ(testing_support::AnalyticsCalls(), (std::vector<std::string>{
                                                "trackChunkStarted [\"page\",2]",
                                                "trackChunkFailed []",
                                                "trackEvent [\"page_choice\",\"3_2\",\"Bad\"]",
                                                "trackChunkStarted [\"page\",2]",
                                                "trackChunkCompleted []",
                                                "trackChunkStarted [\"page\",2]",
                                                "trackChunkCompleted []",
                                                "trackChunkStarted [\"page\",3]",
                                                "trackChunkCompleted []",
                                                "trackEvent [\"page_choice\",\"3_3\",\"Good\"]",
                                            }));
    // One page came from Prefs and one was added after the restart.
    EXPECT_EQ(analytics->TrackedPages().size(), 2u);
}

TEST_F(AnalyticsTest, PageTrackingSwitchedOffSendsOnlyChunks) {
    EXPECT_TRUE(OrvekAnalytics::CanTrackPages()) << "on when absent";
    // The analytics were already built in SetUp, so the switch has to act on a live object and not
    // just on the next start.
    OrvekAnalytics::SetCanTrackPages(false);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Prefs::GetInt("CanTrackPages", -1), 0);
    Choice(0, OutcomeType::Good);
    // Raised directly instead of through OnLevelFinished, so the listener finds no result and must
    // send neither completed nor failed.
    state->LevelEnded().Raise();  // no result: nothing
    EXPECT_EQ(testing_support::AnalyticsCalls(), (std::vector<std::string>{"trackChunkStarted [\"page\",1]", "trackChunkCompleted []"}));
    EXPECT_TRUE(analytics->TrackedPages().empty());
    EXPECT_FALSE(Prefs::HasKey("TrackedPages"));
}

TEST_F(AnalyticsTest, StoredPagesThatCannotBeReadGiveAnEmptyList) {
    struct Case {
        const char* stored;
        bool warns;
    } cases[] = {{"{}", false}, {"[{\"m_levelNumber\":1,", true}, {"[{\"m_levelNumber\":\"x\"}]", true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::SetString("TrackedPages", c.stored);
        engine::ScopedLogCapture log;
        // The stored text is read when the analytics are rebuilt, so the log capture has to be
        // open before this.
        RestartGame();
        EXPECT_TRUE(analytics->TrackedPages().empty());
        EXPECT_EQ(log->Contains(engine::LogLevel::Warning, "[OrvekAnalytics]"), c.warns);
        Choice(0, OutcomeType::Good);
        // Saving writes the whole list anew, so the unreadable text is replaced and not added to.
        EXPECT_EQ(Prefs::GetString("TrackedPages"), "[{\"m_levelNumber\":3,\"m_pageNumber\":1}]") << "the next save is valid";
    }
}

TEST(PageIdentifier, TextEqualityAndHash) {
    OrvekAnalytics::PageIdentifier page(3, 2);
    EXPECT_EQ(page.ToString(), "3_2");
    // 3 * 397 is 1191, and 1191 ^ 2 is 1189.
    EXPECT_EQ(page.GetHashCode(), (3 * 397) ^ 2);
    EXPECT_EQ(page, OrvekAnalytics::PageIdentifier(3, 2));
    // Swapped numbers make a different page, so level and page are not interchangeable.
    EXPECT_FALSE(page == OrvekAnalytics::PageIdentifier(2, 3));
}

TEST_F(AnalyticsTest, LogAnalyticsWritesReadableLines) {
    // Listens to the same state as the fixture's OrvekAnalytics, so both react to each event
    // below.
    LogAnalytics logger(state);
    engine::ScopedLogCapture log;
    state->OnLevelStarted();
    Choice(0, OutcomeType::Good);
    Choice(1, OutcomeType::Bad);
    // As with the chunks, this outcome writes no closing line: stage 3 starts and the level's own
    // line follows.
    Choice(2, OutcomeType::OneTimeSpecial);
    state->OnLevelFinished(Result::MakeFailed());
    std::vector<std::string> lines;
    // OrvekAnalytics writes to the same log, so only lines that begin with this tag are compared.
    for (auto& e : log->Entries())
        if (e.line.rfind("[LogAnalytics]", 0) == 0) lines.push_back(e.line);
    EXPECT_EQ(lines, (std::vector<std::string>{"[LogAnalytics] Level 3 started", "[LogAnalytics] Stage 1 started",
                                               "[LogAnalytics] Stage 1 completed", "[LogAnalytics] Stage 2 started",
                                               "[LogAnalytics] Stage 2 failed", "[LogAnalytics] Stage 3 started",
                                               "[LogAnalytics] Level 3 failed"}));
}

}  // namespace
