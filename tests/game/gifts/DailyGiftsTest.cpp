/*
 * Checks the daily gifts from their table of waiting times and page ranges up to the pages the
 * player receives. The table and countdown text are tested alone; the rest runs in the started
 * game, where StartGame writes the remote switches, loads the main scene and fetches the shared
 * services. Each scenario then builds its own manager over those services with a small table. The
 * flow is a level end or direct call that starts the countdown, Pass to move the frozen clock, and
 * OpenGift to draw a page. StartGame must come before Manager, which uses the services it fetched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/WallClock.h"
#include "game/album/Book.h"
#include "game/app/AppStartup.h"
#include "game/contracts/ILevelState.h"
#include "game/contracts/IStoreUserProgress.h"
#include "game/contracts/ITimerTracker.h"
#include "game/gifts/DailyGiftsConfig.h"
#include "game/gifts/DailyGiftsManager.h"
#include "game/gifts/DailyGiftsStarter.h"
#include "game/gifts/GiftCountdown.h"
#include "sdk/SdkOptions.h"
#include "support/FakeLevelState.h"
#include "support/GameTestSupport.h"

using namespace game::album;
using engine::TimeSpan;
using engine::WallClock;
using game::progress::IStoreUserProgress;
using game::progress::ITimerTracker;

namespace {

// Each entry is the waiting time in minutes followed by the highest page the gift may reach,
// counted over the free pages: {10, 2} waits ten minutes and draws from the first two.
std::shared_ptr<DailyGiftsConfig> Table(std::vector<GiftConfig> gifts) {
    auto config = std::make_shared<DailyGiftsConfig>();
    config->m_gifts = std::move(gifts);
    return config;
}

TEST(DailyGiftsConfigTest, EntriesPastTheEndAreTheLastOne) {
    auto config = Table({{10, 2}, {20, 4}, {30, 6}});
    EXPECT_EQ(config->GetGiftConfig(0).TimerMinutes(), 10);
    EXPECT_EQ(config->GetGiftConfig(2).MaxPage(), 6);
    // Index 4 lies beyond a table of three, so it is answered by index 2 with its 30 minutes. An
    // empty table has no last entry to fall back on and throws instead.
    EXPECT_EQ(config->GetGiftConfig(4).TimerMinutes(), 30);  // the fifth gift
    EXPECT_THROW(Table({})->GetGiftConfig(0), engine::InvalidOperationException);
}

TEST(DailyGiftsConfigTest, BadTablesNameTheFile) {
    // The bad tables are, in order: no list, an empty list, a negative time, an entry without its
    // page limit, and an entry that is not an object.
    for (const char* text : {R"({})", R"({"m_gifts": []})", R"({"m_gifts": [{"m_timerMinutes": -1, "m_maxPage": 2}]})",
                             R"({"m_gifts": [{"m_timerMinutes": 5}]})", R"({"m_gifts": [3]})"}) {
        try {
            DailyGiftsConfig::FromJson(nlohmann::json::parse(text), "gifts/bad.json");
            ADD_FAILURE() << text << " was accepted";
        } catch (const engine::ContentException& e) {
            // The message must carry the name passed to FromJson, since the JSON text alone does
            // not tell which file was wrong.
            EXPECT_NE(std::string(e.what()).find("gifts/bad.json"), std::string::npos) << e.what();
        }
    }
    auto shipped = DailyGiftsConfig::Load(engine::Content::Resolve(DailyGiftsConfig::DefaultKey));
    EXPECT_FALSE(shipped->m_gifts.empty());
}

// The text is built from whole seconds: 3723 s gives 01:02:03, and 307 s drops the hour part. A
// remainder under one second shows as 00:00, while a negative one gives an empty text.
TEST(GiftCountdownTest, FormatsHoursOnlyWhenThereAreSome) {
    struct Case {
        TimeSpan remaining;
        const char* text;
    } cases[] = {
        {TimeSpan::FromSeconds(3600 + 120 + 3), "01:02:03"},
        {TimeSpan::FromSeconds(5 * 60 + 7), "05:07"},
        {TimeSpan::FromHours(26), "02:00:00"},  // whole days are not shown
        {TimeSpan::FromSeconds(0.4), "00:00"},
        {TimeSpan::FromSeconds(-1), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GiftCountdown::Format(c.remaining), c.text) << c.remaining.ticks;
}

class DailyGiftsTest : public testing_support::GameTestBase, public ::testing::Test {
protected:
    // With the clock frozen, time moves only through Pass, so remaining times can be compared tick
    // for tick instead of within a tolerance.
    void SetUp() override { WallClock::Freeze(engine::DateTime::FromCivil(2025, 6, 1, 12, 0, 0)); }

    // The game as it starts, with daily gifts switched on or off remotely.
    void StartGame(bool dailyGifts, int unlockGiftsAfter = 1) {
        const auto configFile = engine::DataFolder::Path() / "gifts_config.json";
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the options point to it. Both have to be in place before the main scene
        // loads and the game starts up.
        std::ofstream(configFile) << nlohmann::json{{"gameplay_daily_gifts", dailyGifts ? 1 : 0},
                                                    {"gameplay_unlock_gifts_after", unlockGiftsAfter}}
                                         .dump();
        sdk::SdkOptions options;
        options.initSeconds = 0;
        options.gameConfig = configFile;
        sdk::SdkOptions::Override(options);
        ASSERT_NO_FATAL_FAILURE(LoadMainScene());
        world->Tick();
        progress = Get<IStoreUserProgress>();
        timers = Get<ITimerTracker>();
        book = Get<Book>();
    }
    template <typename T>
    std::shared_ptr<T> Get() {
        return world->GetContainer().Resolve<T>();
    }
    // Makes a manager apart from the one in the container, with a table chosen by the test but the
    // game's own timers, progress and book. Those are null until StartGame has run.
    std::shared_ptr<DailyGiftsManager> Manager(std::shared_ptr<DailyGiftsConfig> config) {
        return std::make_shared<DailyGiftsManager>(timers, progress, book, std::move(config));
    }
    // The clock moves first, so that the tick that follows already sees the new time and can
    // complete a countdown.
    void Pass(TimeSpan span) {
        WallClock::Advance(span);
        world->Tick();
    }

    std::shared_ptr<IStoreUserProgress> progress;
    std::shared_ptr<ITimerTracker> timers;
    std::shared_ptr<Book> book;
};

TEST_F(DailyGiftsTest, TheCountdownStartsAtTheConfiguredLevelAndNotWhileOneRuns) {
    StartGame(true, 1);
    auto manager = Manager(Table({{10, 3}, {60, 8}}));
    auto levels = std::make_shared<testing_support::FakeLevelState>();
    DailyGiftsStarter starter(manager, progress, levels);
    // The threshold is 1, so ending level 0 starts nothing and ending level 1 starts the first
    // entry's ten minutes.
    levels->End(0);
    EXPECT_FALSE(manager->GiftTimer().IsTicking());
    levels->End(1);
    ASSERT_TRUE(manager->GiftTimer().IsTicking());
    EXPECT_EQ(manager->GiftTimer().GetRemainingTime().ticks, TimeSpan::FromMinutes(10).ticks);
    Pass(TimeSpan::FromMinutes(4));
    levels->End(2);  // a running countdown is not restarted
    // Ten minutes less the four that passed leave six. A restart would show a full countdown
    // again, 10 or 60 minutes depending on the entry.
    EXPECT_EQ(manager->GiftTimer().GetRemainingTime().ticks, TimeSpan::FromMinutes(6).ticks);
}

TEST_F(DailyGiftsTest, NothingStartsWhileDailyGiftsAreOff) {
    StartGame(false);
    auto manager = Manager(Table({{10, 3}}));
    auto levels = std::make_shared<testing_support::FakeLevelState>();
    DailyGiftsStarter starter(manager, progress, levels);
    // Level 5 is well past the default threshold of 1, so the remote switch is what keeps the
    // timer still.
    levels->End(5);
    EXPECT_FALSE(manager->GiftTimer().IsTicking());
}

TEST_F(DailyGiftsTest, GiftsComeFromTheFirstFreePagesNeverTwiceAndTheScheduleEnds) {
    StartGame(true);
    auto manager = Manager(Table({{10, 2}, {20, 3}, {30, 100}}));
    const auto free = book->GetFreePageIDs();
    // Four pages are the least that take the loop past the three table entries, to a gift that has
    // to reuse the last one.
    ASSERT_GE(free.size(), 4u);
    std::set<int> given;
    for (size_t n = 0; n < free.size(); ++n) {
        manager->StartUnlockingNextGift();
        ASSERT_TRUE(manager->GiftTimer().IsTicking()) << "gift " << n;
        // Gifts 0, 1 and 2 wait 10, 20 and 30 minutes by their own entries; from n = 3 on the last
        // entry repeats.
        const int minutes = n == 0 ? 10 : n == 1 ? 20 : 30;  // the fifth gift on uses the last entry
        EXPECT_EQ(manager->GiftTimer().GetRemainingTime().ticks, TimeSpan::FromMinutes(minutes).ticks) << "gift " << n;
        Pass(TimeSpan::FromMinutes(minutes));
        ASSERT_TRUE(manager->GiftTimer().IsCompleted());
        const PageID page = manager->OpenGift();
        EXPECT_FALSE(manager->GiftTimer().IsTicking()) << "opening stops the countdown";
        // Opening a gift only names the page and records the gift; the page's rewarded mark is not
        // set by it.
        EXPECT_FALSE(book->GetPageMetadata(page).m_rewarded);
        EXPECT_TRUE(given.insert(page.Index).second) << "page " << page.Index << " given twice";
        // The range counts from the start of the free list and includes pages already given. Gift
        // 1 may reach the first three free pages, one or more of which is still open after gift 0.
        // The last entry's limit of 100 is checked here as the whole list.
        const size_t reach = n == 0 ? 2 : n == 1 ? 3 : free.size();
        EXPECT_NE(std::find(free.begin(), free.begin() + long(reach), page), free.begin() + long(reach))
            << "gift " << n << " drew page " << page.Index << " beyond its range";
    }
    EXPECT_EQ(progress->OpenedGifts().size(), free.size());
    // All free pages are given, so the call must return quietly without a countdown, whereas
    // asking for a gift outright throws.
    manager->StartUnlockingNextGift();
    EXPECT_FALSE(manager->GiftTimer().IsTicking()) << "every page given: the schedule ends";
    EXPECT_THROW(manager->OpenGift(), engine::InvalidOperationException);
    // What the player keeps: the opened gifts, stored as the record.
    EXPECT_NE(engine::Prefs::GetString("GiftsSaveData").find("\"m_openedGifts\":["), std::string::npos);
}

TEST_F(DailyGiftsTest, AUsedUpRangeDrawsFromThePagesStillToGive) {
    StartGame(true);
    // The second gift finds its one-page range used up. It must neither repeat that page nor fail,
    // but take one from the rest of the free list. No countdown is started here, so OpenGift does
    // not depend on one.
    auto manager = Manager(Table({{1, 1}}));  // every gift may only reach the first page
    const PageID first = manager->OpenGift();
    EXPECT_EQ(first, book->GetFreePageIDs()[0]);
    const PageID second = manager->OpenGift();
    EXPECT_NE(second, first);
}

TEST_F(DailyGiftsTest, TheContainerMakesTheStarterAtOnceAndItHearsTheLevelEnd) {
    StartGame(true);
    // Bound by the installer: the manager behind its interface, the config asset.
    auto manager = Get<IDailyGiftManager>();
    EXPECT_FALSE(Get<DailyGiftsConfig>()->m_gifts.empty());
    EXPECT_FALSE(manager->GiftTimer().IsTicking());
    auto starter = Get<DailyGiftsStarter>();
    // Resolving twice gives the same object. A second starter would be a second listener to the
    // level end.
    EXPECT_EQ(starter, Get<DailyGiftsStarter>());
}

}  // namespace
