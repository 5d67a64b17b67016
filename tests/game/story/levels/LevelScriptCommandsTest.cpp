/*
 * Checks the script commands that open levels and set the game speed. The first part feeds names
 * straight to the parser; the rest runs script text through a script runner against the game's own
 * loader on test scenes. Loader events go into a log, so the order of loads and unloads can be
 * compared with what the script asked for.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/script/ScriptRunner.h"
#include "engine/time/Time.h"
#include "game/contracts/ILevelLoader.h"
#include "game/contracts/ILevelState.h"
#include "game/story/levels/LevelScriptCommands.h"
#include "support/GameTestSupport.h"
#include "support/Recorder.h"

using game::app::LevelID;
using game::app::Story;
using game::story::ParseLevelName;

TEST(LevelScriptCommands, LevelNamesAreStoryMemberSlashIndex) {
    struct Case {
        std::string text;
        std::optional<LevelID> level;
    };
    // The parser sees only the text and no catalogue, so an index such as 12 is accepted here.
    // Whether the level exists is settled later, when open_level runs.
    const Case cases[] = {
        {"ManiacLateSpaceEarly/0", LevelID(Story::ManiacLateSpaceEarly, 0)},
        {"TovikStory/2", LevelID(Story::TovikStory, 2)},
        {"ManiacEarlySpaceLate/12", LevelID(Story::ManiacEarlySpaceLate, 12)},
        {"tovikstory/0", std::nullopt},  // member names are exact
        {"None/0", std::nullopt},        // not a story one can play
        {"TovikStory/-1", std::nullopt},
        {"TovikStory/1x", std::nullopt},
        {"TovikStory/", std::nullopt},
        {"TovikStory", std::nullopt},
        {"late_space_early_1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseLevelName(c.text), c.level);
    }
}

namespace {

// The level commands against the game's own loader, on the test level scenes:
// Tovik: test_level_a, test_level_b; Girl: test_level_c.
class LevelScriptCommandsRunTest : public testing_support::GameTestBase, public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::LoadTestLevelServices(*world);  // Tovik: test_level_a, b; Girl: test_level_c
        loader = world->GetContainer().Resolve<game::app::ILevelLoader>();
        auto state = world->GetContainer().Resolve<game::app::ILevelState>();
        // Subscribed before a script runs, so the first load is logged too. The ID prints with a
        // colon, hence "TovikStory:1" for the script's "TovikStory/1".
        state->LevelLoaded().Subscribe([this] { log.Add("loaded " + loader->CurrentLevelID().ToString()); });
        state->LevelUnloaded().Subscribe([this] { log.Add("unloaded"); });
    }
    // Runs a script on a new runner with the level commands added. The callback ticks the world,
    // so a load that takes several frames can progress while the script waits for it.
    engine::ScriptRunner::Result Play(const std::string& text) {
        engine::ScriptRunner runner(*world, {});
        game::story::AddLevelScriptCommands(runner);
        return runner.Run(runner.Parse(text, "test.jsonl"), [this] {
            world->Tick();
            return true;
        });
    }

    std::shared_ptr<game::app::ILevelLoader> loader;
    testing_support::Recorder log;
};

TEST_F(LevelScriptCommandsRunTest, OpenLevelLoadsSwitchesAndReloadsThroughTheLoader) {
    auto result = Play(R"({"open_level": "TovikStory/1"}
{"open_level": "GirlStory/0"}
{"open_level": "GirlStory/0"})");
    ASSERT_EQ(result.status, engine::ScriptRunner::Result::Status::Completed) << result.message;
    // Three commands give three loads. The third names the level already open and still causes an
    // unload and a load, so opening the current level works as a restart.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"loaded TovikStory:1", "unloaded", "loaded GirlStory:0", "unloaded",
                                                   "loaded GirlStory:0"}))
        << "the loaded level is loaded afresh";
    EXPECT_TRUE(loader->IsLevelLoaded());
    EXPECT_FALSE(loader->IsBusy());
}

TEST_F(LevelScriptCommandsRunTest, AnUnknownLevelFailsTheRunAndLoadsNothing) {
    // The name is well formed but the test catalogue has only one Girl level, so the run ends as
    // Failed with a message. A value of the wrong type, as in the last line of this test, throws
    // instead.
    auto result = Play(R"({"open_level": "GirlStory/4"})");
    EXPECT_EQ(result.status, engine::ScriptRunner::Result::Status::Failed);
    EXPECT_NE(result.message.find("the catalogue has no level GirlStory:4"), std::string::npos) << result.message;
    EXPECT_FALSE(loader->IsLevelLoaded());
    EXPECT_THROW(Play(R"({"open_level": 3})"), engine::ScriptError);
}

TEST_F(LevelScriptCommandsRunTest, GameSpeedSetsTheTimeScaleWithinItsRange) {
    ASSERT_EQ(Play(R"({"game_speed": 3})").status, engine::ScriptRunner::Result::Status::Completed);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 3.0f);
    // Values outside the range and values that are not numbers are refused with an exception; they
    // are not clamped.
    for (const char* bad : {R"({"game_speed": 0})", R"({"game_speed": 11})", R"({"game_speed": "fast"})"})
        EXPECT_THROW(Play(bad), engine::ScriptError) << bad;
}

}  // namespace
