/*
 * Adds two commands to a script runner, each a check of the line's arguments followed by an
 * action. The checks reject wrong types and values with a ScriptError; what depends on the running
 * game, such as the number of imported pages, is tested in the action and reported through the
 * runner's Fail. The actions hold the runner by reference, so it must outlive them.
 */
#include "game/imports/ImportScriptCommands.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/input/FileDrops.h"
#include "engine/render/Screen.h"
#include "engine/script/ScriptRunner.h"
#include "game/album/Book.h"
#include "game/album/ImportedPages.h"
#include "game/contracts/ColoringRequest.h"
#include "game/contracts/IScreenManager.h"

namespace game::imports {

using Json = engine::ScriptRunner::Json;

void AddImportScriptCommands(engine::ScriptRunner& runner) {
    runner.AddCommand(
        "drop_file", {},
        [](const Json& line) {
            if (!line["drop_file"].is_string() || line["drop_file"].get<std::string>().empty())
                throw engine::ScriptError("'drop_file' must name a file");
        },
        [&runner](const Json& line) {
            runner.GetWorld().System<engine::FileDrops>().Queue(line["drop_file"].get<std::string>());
            // Dropped files arrive in the next frame's input, like the desktop's.
            runner.Frame();
        });
    runner.AddCommand(
        "open_imported_page", {"screen"},
        [](const Json& line) {
            // The type is tested first, because get<int> on a string would throw the JSON
            // library's own error instead of this message.
            if (!line["open_imported_page"].is_number_integer() || line["open_imported_page"].get<int>() < 0)
                throw engine::ScriptError("'open_imported_page' must be the imported page's place in the album, from 0");
            if (line.contains("screen") && !line["screen"].is_string()) throw engine::ScriptError("'screen' must name a screen");
        },
        [&runner](const Json& line) {
            auto& container = runner.GetWorld().GetContainer();
            auto book = container.TryResolve<album::Book>();
            auto screens = container.TryResolve<IScreenManager>();
            // The lines below use both pointers unchecked and so rely on Fail not returning.
            if (!book || !screens) runner.Fail("the game's services are not loaded in this scene");
            const auto pages = book->Imported()->PageIDs();
            const int place = line["open_imported_page"].get<int>();
            // Places count from 0: with 3 imported pages, 0 to 2 are accepted and 3 fails.
            if (place >= int(pages.size())) runner.Fail("there are only " + std::to_string(pages.size()) + " imported pages");
            const std::string screen = line.value("screen", std::string("Coloring"));
            // Half the width and nine tenths of the height: (270, 864) on a 540x960 screen.
            const engine::Vector2 albumPoint{0.5f * float(engine::Screen::Width()), 0.9f * float(engine::Screen::Height())};
            // Shared and captured by value, as are the screen manager and the name, because the
            // push may run from Pop's callback after this action has returned.
            auto request = std::make_shared<ColoringRequest>(pages[size_t(place)], albumPoint);
            // The coloring screen opens once: a page it shows already gives way to this one.
            if (screens->HasStacked(screen))
                screens->Pop(screen, [screens, screen, request] { screens->Push(screen, request, nullptr); });
            else
                screens->Push(screen, request, nullptr);
        });
}

}  // namespace game::imports
