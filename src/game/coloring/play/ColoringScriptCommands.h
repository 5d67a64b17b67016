#pragma once
// The scripted player's commands of the coloring screen, added to a runner by
// whoever makes it (the shell):
//   {"tap_page": [0.25, 0.5]}   taps where that normalised page point (bottom-left
//                               origin, as in page.json) shows right now
namespace engine {
class ScriptRunner;
}

namespace game::coloring {

void AddColoringScriptCommands(engine::ScriptRunner& runner);

}  // namespace game::coloring
