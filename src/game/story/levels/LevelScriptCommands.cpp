/*
 * Adds the open_level and game_speed commands to a script runner. Each command has one function
 * that rejects a malformed line with a ScriptError and another that carries it out. Opening a
 * level resolves the loader from the world's container, then steps frames until the loader is
 * idle, both before the request and after it, so the next script line finds the level in place.
 */
#include "game/story/levels/LevelScriptCommands.h"

#include <charconv>
#include <memory>

#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/script/ScriptRunner.h"
#include "game/app/ApplicationManager.h"
#include "game/contracts/ILevelLoader.h"
#include "game/contracts/ILibrary.h"

namespace game::story {

namespace {

// ParseLevelName searches only this list, so a new story has to be added here before a script can
// open it.
constexpr app::Story AllStories[] = {app::Story::TovikStory, app::Story::GirlStory, app::Story::ManiacEarlySpaceLate,
                                     app::Story::ManiacLateSpaceEarly, app::Story::ManiacEarlySpaceEarly};

// A level load takes a few frames; anything near this many is a stuck loader.
constexpr int MaxLoadFrames = 600;

std::shared_ptr<app::ILevelLoader> Loader(engine::ScriptRunner& runner) {
    auto loader = runner.GetWorld().GetContainer().TryResolve<app::ILevelLoader>();
    if (!loader) runner.Fail("no level loader: the scene does not install the game's services");
    return loader;
}

// The busy check comes before the frame, so an idle loader costs no frames. The failure comes when
// the loader is still busy after exactly MaxLoadFrames frames have run.
void WaitWhileBusy(engine::ScriptRunner& runner, app::ILevelLoader& loader) {
    for (int i = 0; loader.IsBusy(); ++i) {
        if (i >= MaxLoadFrames) runner.Fail("the level loader is still busy after " + std::to_string(MaxLoadFrames) + " frames");
        runner.Frame();
    }
}

void OpenLevel(engine::ScriptRunner& runner, const app::LevelID& level) {
    auto library = runner.GetWorld().GetContainer().TryResolve<app::ILibrary>();
    // Without a library the check is skipped, and a wrong level shows up only in the test after
    // loading.
    if (library && !library->IsValid(level)) runner.Fail("the catalogue has no level " + level.ToString());
    const auto loader = Loader(runner);
    // A load may already be under way; what is loaded, and so which call is right below, is
    // settled only once it ends.
    WaitWhileBusy(runner, *loader);
    // The loaded one is loaded again: the script starts on a fresh scene, made after
    // the services it registers with (stars, level state) are ready.
    if (loader->IsLevelLoaded() && loader->CurrentLevelID() == level)
        loader->ReloadLevel();
    else if (loader->IsLevelLoaded())
        loader->TransitionLevel(level);
    else
        loader->LoadLevel(level);
    WaitWhileBusy(runner, *loader);
    // An idle loader does not prove success, so the loaded level is compared with the one asked
    // for.
    if (!loader->IsLevelLoaded() || !(loader->CurrentLevelID() == level)) runner.Fail("level " + level.ToString() + " did not load");
}

}  // namespace

// Splits at the first slash, so "a/b/1" fails because "b/1" is not a number.
std::optional<app::LevelID> ParseLevelName(const std::string& text) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const std::string storyName = text.substr(0, slash);
    const std::string indexText = text.substr(slash + 1);
    int32_t index = -1;
    const auto [end, error] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    // The whole text after the slash must be a number that fits: "1x" stops before its end, an
    // empty text or too large a number gives an error, and "-1" parses but is negative.
    if (error != std::errc() || end != indexText.data() + indexText.size() || index < 0) return std::nullopt;
    for (app::Story story : AllStories)
        if (app::ToString(story) == storyName) return app::LevelID(story, index);
    return std::nullopt;
}

void AddLevelScriptCommands(engine::ScriptRunner& runner) {
    runner.AddCommand(
        "open_level", {},
        [](const engine::ScriptRunner::Json& line) {
            const auto& value = line["open_level"];
            if (!value.is_string() || !ParseLevelName(value.get<std::string>()))
                throw engine::ScriptError("'open_level' must name a level as \"Story/index\", e.g. \"ManiacLateSpaceEarly/0\"");
        },
        [&runner](const engine::ScriptRunner::Json& line) {
            // The dereference relies on the check above having accepted the same text.
            OpenLevel(runner, *ParseLevelName(line["open_level"].get<std::string>()));
        });
    runner.AddCommand(
        "game_speed", {},
        [](const engine::ScriptRunner::Json& line) {
            const auto& value = line["game_speed"];
            // The type is tested first, so the range is only read from a number; 10 is accepted
            // and 0 is not, so a script cannot stop time.
            if (!value.is_number() || value.get<double>() <= 0.0 || value.get<double>() > 10.0)
                throw engine::ScriptError("'game_speed' must be a number in (0, 10]");
        },
        [](const engine::ScriptRunner::Json& line) { app::ApplicationManager::SetGameSpeed(line["game_speed"].get<float>()); });
}

}  // namespace game::story
