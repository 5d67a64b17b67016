#pragma once
// The scripted player's commands of the story levels, added to a runner by
// whoever makes it (the shell):
//   {"open_level": "ManiacLateSpaceEarly/1"}   loads that level (story member
//                                              name / index from 0) behind the
//                                              current screens through the level
//                                              loader, unloading the one loaded
//                                              (or loading it again when it is that
//                                              one), and waits until it is in; a script
//                                              then taps the start screen's Play
//   {"game_speed": 4}                          the time scale the rest of the run
//                                              plays at (fast-forward; 1 is normal)
#include <optional>
#include <string>

#include "game/contracts/LevelID.h"

namespace engine {
class ScriptRunner;
}

namespace game::story {

void AddLevelScriptCommands(engine::ScriptRunner& runner);

// "ManiacLateSpaceEarly/1" -> that level; none for anything else.
std::optional<app::LevelID> ParseLevelName(const std::string& text);

}  // namespace game::story
