/*
 * Tests the rules derived from the game configuration's members, then how those members are
 * filled. The first tests set members on a plain object. The later ones write a file to the data
 * folder, override the SDK options, call init and read the result through gameConfig. Values come
 * in layers: a member takes the data folder's value, else the shipped file's, and a value that
 * cannot be used falls back to the built-in default.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/prefs/DataFolder.h"
#include "game/contracts/Orvek.h"
#include "game/contracts/OrvekGameConfig.h"
#include "sdk/SdkOptions.h"
#include "support/GameTestSupport.h"

using namespace game::progress;
using game::app::Story;

namespace {

// These are the built-in defaults of an object no file has touched. The shipped file differs from
// them in places, as the later tests show.
TEST(OrvekGameConfig, DefaultsGiveTheDocumentedRules) {
    OrvekGameConfig c;
    EXPECT_EQ(c.AlbumUnlock(), AlbumUnlock::ByLevels);
    EXPECT_FALSE(c.DailyGifts());
    EXPECT_EQ(c.gameplay_stars_unlocked, 0);
    EXPECT_FALSE(c.Rewardless());
    EXPECT_EQ(c.gameplay_trial_levels, 0);
    EXPECT_EQ(c.gameplay_speed, 1.0f);
    EXPECT_EQ(c.gameplay_unlock_gifts_after, 1);
    EXPECT_EQ(c.Storyline(), Story::ManiacLateSpaceEarly);
    EXPECT_EQ(c.vellAuthConfig, "{\"enabled\":1,\"interactive_enabled\":1,\"timeout\":10}");
}

// Values outside 0 to 2, negative ones included, mean no story at all rather than the default one.
TEST(OrvekGameConfig, StorylineMapsOnlyThreeValues) {
    std::pair<int, Story> cases[] = {{0, Story::ManiacLateSpaceEarly}, {1, Story::ManiacEarlySpaceLate},
                                     {2, Story::ManiacEarlySpaceEarly}, {3, Story::None}, {-1, Story::None}};
    for (auto [value, story] : cases) {
        OrvekGameConfig c;
        c.gameplay_storyline = value;
        EXPECT_EQ(c.Storyline(), story) << value;
    }
}

// The switches have a fixed precedence: an album of 0 turns everything off, then daily gifts win
// over completion, and unlocking by levels is what remains. DailyGifts follows the resulting mode,
// so it is false in the first row although its gifts switch is 1.
TEST(OrvekGameConfig, AlbumModeAndDailyGifts) {
    struct Case {
        int album, gifts, afterCompletion;
        AlbumUnlock mode;
        bool dailyGifts;
    } cases[] = {
        {0, 1, 1, AlbumUnlock::NotAvailable, false}, {0, 0, 0, AlbumUnlock::NotAvailable, false},
        {1, 1, 1, AlbumUnlock::ByDailyGifts, true},  {2, 1, 0, AlbumUnlock::ByDailyGifts, true},
        {1, 0, 1, AlbumUnlock::ByGameCompletion, false}, {1, 0, 0, AlbumUnlock::ByLevels, false},
    };
    for (auto& c : cases) {
        OrvekGameConfig config;
        config.gameplay_album = c.album;
        config.gameplay_daily_gifts = c.gifts;
        config.gameplay_album_after_completion = c.afterCompletion;
        EXPECT_EQ(config.AlbumUnlock(), c.mode) << c.album << c.gifts << c.afterCompletion;
        EXPECT_EQ(config.DailyGifts(), c.dailyGifts);
    }
}

class RemoteConfigTest : public testing_support::GameTestBase, public ::testing::Test {};

TEST_F(RemoteConfigTest, DefaultsUntilTheConfigurationArrivesThenItsValuesWithDefaultsForTheRest) {
    std::ofstream(engine::DataFolder::Path() / "game_config.json")
        << R"({"gameplay_speed": 1.5, "gameplay_daily_gifts": 1, "gameplay_rewardless": 1})";
    sdk::SdkOptions options;
    // Initialisation takes 2 s, so the test can look before it ends, after 1 s, and after it ends,
    // at 2.1 s.
    options.initSeconds = 2.0;
    sdk::SdkOptions::Override(options);
    EXPECT_EQ(game::ads::Orvek::gameConfig().gameplay_speed, 1.0f) << "before initialisation";
    game::ads::Orvek::init({"test"});
    world->RunFor(1.0);
    EXPECT_FALSE(game::ads::Orvek::isInitialized());
    // The file asking for daily gifts is already on disk, yet the defaults hold until
    // initialisation is done.
    EXPECT_EQ(game::ads::Orvek::gameConfig().AlbumUnlock(), AlbumUnlock::ByLevels);
    world->RunFor(1.1);
    ASSERT_TRUE(game::ads::Orvek::isInitialized());
    OrvekGameConfig c = game::ads::Orvek::gameConfig();
    EXPECT_EQ(c.gameplay_speed, 1.5f) << "from the data folder's file";
    EXPECT_EQ(c.AlbumUnlock(), AlbumUnlock::ByDailyGifts);
    EXPECT_TRUE(c.Rewardless());
    // The data folder's file does not name this member and its built-in default is 0, so the 2
    // shows that the shipped file fills the gaps.
    EXPECT_EQ(c.gameplay_trial_levels, 2) << "from the shipped file";
}

TEST_F(RemoteConfigTest, AMemberOfTheWrongTypeKeepsOnlyItsOwnDefault) {
    std::ofstream(engine::DataFolder::Path() / "game_config.json")
        << R"({"gameplay_speed": "fast", "gameplay_album": 0, "gameplay_trial_levels": 2.5})";
    sdk::SdkOptions options;
    // With no initialisation time the configuration can be read right after init, without running
    // the world.
    options.initSeconds = 0;
    sdk::SdkOptions::Override(options);
    game::ads::Orvek::init({"test"});
    // The warnings are raised when gameConfig reads the values, so the capture has to begin before
    // that call.
    engine::ScopedLogCapture log;
    OrvekGameConfig c = game::ads::Orvek::gameConfig();
    EXPECT_EQ(c.gameplay_speed, 1.0f);
    // 2.5 is refused rather than rounded, and the member gets the built-in 0, not the 2 that the
    // shipped file gives it.
    EXPECT_EQ(c.gameplay_trial_levels, 0) << "not an integer: the default";
    EXPECT_EQ(c.AlbumUnlock(), AlbumUnlock::NotAvailable) << "the well-typed members still apply";
    EXPECT_EQ(c.gameplay_stars_unlocked, 1) << "from the shipped file";
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "[Orvek] remote configuration member \"gameplay_speed\""));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "[Orvek] remote configuration member \"gameplay_trial_levels\""));
}

// Remote files as servers send them: booleans for the integer switches, and
// numbers outside what a member holds, which keep that member's default only.
TEST_F(RemoteConfigTest, BooleansReadAsOneAndZeroAndOutOfRangeNumbersKeepTheirDefault) {
    // 1e400 is more than a double can hold and 2147483648 is one more than the largest int32, so
    // the two fail at different points: one as a number, the other when it is put into its member.
    std::ofstream(engine::DataFolder::Path() / "game_config.json")
        << R"({"gameplay_album": false, "gameplay_rewardless": true, "gameplay_trial_levels": 1e400,)"
           R"( "gameplay_stars_unlocked": 2147483648, "gameplay_unlock_gifts_after": 3})";
    sdk::SdkOptions options;
    options.initSeconds = 0;
    sdk::SdkOptions::Override(options);
    game::ads::Orvek::init({"test"});
    engine::ScopedLogCapture log;
    OrvekGameConfig c = game::ads::Orvek::gameConfig();
    const OrvekGameConfig defaults;
    EXPECT_EQ(c.gameplay_album, 0) << "false reads as 0";
    EXPECT_EQ(c.gameplay_rewardless, 1) << "true reads as 1";
    // This member comes after the overflowing number in the same file, so reading it shows that
    // the rest of the file survives.
    EXPECT_EQ(c.gameplay_unlock_gifts_after, 3) << "1e400 does not throw the file away";
    EXPECT_EQ(c.gameplay_trial_levels, defaults.gameplay_trial_levels) << "1e400 keeps its own default";
    // The fallback is again the built-in 0, although the shipped file has 1 for this member.
    EXPECT_EQ(c.gameplay_stars_unlocked, defaults.gameplay_stars_unlocked) << "2147483648 does not fit an int32";
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "\"gameplay_trial_levels\""));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "\"gameplay_stars_unlocked\""));
}

}  // namespace
