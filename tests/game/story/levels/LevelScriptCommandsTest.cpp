#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/story/levels/LevelScriptCommands.h"

using game::app::LevelID;
using game::app::Story;
using game::story::ParseLevelName;

TEST(LevelScriptCommands, LevelNamesAreStoryMemberSlashIndex) {
    struct Case {
        std::string text;
        std::optional<LevelID> level;
    };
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
