#pragma once
// The scripted player's command for dropped drawings, added to a runner by
// whoever makes it (the shell):
//   {"drop_file": "tests/fixtures/drawings/x.png"}   drops that file on the window,
//                                                    as the desktop's drag and drop does
//   {"open_imported_page": 0, "screen": "Coloring"}  pushes the coloring screen (default
//                                                    "Coloring") on the first imported page
namespace engine {
class ScriptRunner;
}

namespace game::imports {

void AddImportScriptCommands(engine::ScriptRunner& runner);

}  // namespace game::imports
