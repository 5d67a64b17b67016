#include "game/imports/ImportScriptCommands.h"

#include "engine/core/World.h"
#include "engine/input/FileDrops.h"
#include "engine/script/ScriptRunner.h"

namespace game::imports {

void AddImportScriptCommands(engine::ScriptRunner& runner) {
    runner.AddCommand(
        "drop_file", {},
        [](const engine::ScriptRunner::Json& line) {
            if (!line["drop_file"].is_string() || line["drop_file"].get<std::string>().empty())
                throw engine::ScriptError("'drop_file' must name a file");
        },
        [&runner](const engine::ScriptRunner::Json& line) {
            runner.GetWorld().System<engine::FileDrops>().Queue(line["drop_file"].get<std::string>());
            // Dropped files arrive in the next frame's input, like the desktop's.
            runner.Frame();
        });
}

}  // namespace game::imports
