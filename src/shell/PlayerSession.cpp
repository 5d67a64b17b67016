/*
 * Sets up and holds what a run needs around its world: process-wide settings, the log file, the
 * trace, the input recording and the script. A player constructs it, calls PrepareScripting, loads
 * the scene, starts recording and then plays the script or its own frames. The recorder and the
 * script runner exist only when asked for, and the methods that use them do nothing otherwise.
 * Failures come back as exit codes or error text, so the player decides how to end.
 */
#include "shell/PlayerSession.h"

#include <SDL.h>

#include <climits>
#include <cstdlib>
#include <regex>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/Content.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/DataFolder.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/script/InputRecorder.h"
#include "engine/script/Trace.h"
#include "game/app/AppStartup.h"
#include "game/coloring/play/ColoringScriptCommands.h"
#include "game/imports/ImportScriptCommands.h"
#include "game/story/levels/LevelScriptCommands.h"
#include "sdk/SdkOptions.h"

namespace shell {

namespace {
// An environment variable that is set but empty counts as not set. Both the script output folder
// and the default screenshot place depend on this answer.
bool DataFolderChosen(const ShellOptions& options) {
    const char* env = std::getenv(engine::DataFolder::EnvironmentVariable);
    return options.dataDir || (env && *env);
}
}  // namespace

PlayerSession::PlayerSession(const ShellOptions& options) : options_(options) {
    engine::World::Options worldOptions;
    worldOptions.fixedDeltaTime = 1.0 / 60.0;
    // Any given seed is used as it is, 0 included, because the test is whether the option is set
    // and not its value.
    worldOptions.randomSeed = options.seed ? *options.seed : engine::Random::EntropySeed();
    world_ = std::make_unique<engine::World>(worldOptions);
    // A new world resets the process-wide settings (data folder, SDK overrides,
    // the random seed), so the run's own come after it.
    if (options.contentDir) engine::Content::SetRoot(*options.contentDir);
    // Must precede StartLogFile, which asks DataFolder for its path.
    if (options.dataDir) engine::DataFolder::Set(*options.dataDir);
    if (options.gameConfig) {
        // Starts from the options in the files and replaces one field, so the other SDK settings
        // keep their configured values.
        sdk::SdkOptions sdkOptions = sdk::SdkOptions::FromFiles();
        sdkOptions.gameConfig = *options.gameConfig;
        sdk::SdkOptions::Override(sdkOptions);
    }
    // Opened before the game's startup code, so what that code logs reaches the file too.
    StartLogFile();
    game::app::AppStartup::BeforeFirstScene(*world_);
}

PlayerSession::~PlayerSession() {
    if (recorder_) {
        // Finished while the log sink is still attached, so the line about the recording also
        // lands in the log file.
        recorder_->Finish();
        engine::Log::Info("Shell", "Input recorded to {}", std::filesystem::absolute(recorder_->File()).lexically_normal().string());
    }
    if (logFile_) engine::Log::RemoveSink(logFile_);
}

void PlayerSession::StartLogFile() {
    // This run's lines go to logs/game.log in the data folder; the previous
    // run's are kept as game.previous.log.
    std::error_code ec;
    const auto folder = engine::DataFolder::Path() / "logs";
    // Errors here and in the rename are not fatal. On a first run there is no game.log to rename,
    // and a folder that could not be made shows up below as a sink that is not open.
    std::filesystem::create_directories(folder, ec);
    const auto file = folder / "game.log";
    // Has to happen before the sink opens game.log, or the previous run's lines would not be kept
    // under the other name.
    std::filesystem::rename(file, folder / "game.previous.log", ec);
    auto sink = std::make_shared<engine::FileLogSink>(file.string());
    if (!sink->IsOpen()) {
        engine::Log::Warning("Shell", "Cannot write the log file {}; logging to the console only", file.string());
        return;
    }
    // Kept so that the destructor can remove this same sink; it stays null when the file could not
    // be opened.
    logFile_ = sink;
    engine::Log::AddSink(logFile_);
}

bool PlayerSession::PrepareScripting(int& exitCode) {
    exitCode = 0;
    try {
        // The trace and the recording are opened before the script is read, so a path that cannot
        // be used ends the run with code 1 before any step plays.
        if (options_.trace) world_->System<engine::Trace>().Open(*options_.trace);
        if (options_.record) {
            const auto file = options_.record->is_absolute() ? *options_.record : engine::DataFolder::Path() / *options_.record;
            // The header carries a command line for the replay. For scene main at 540x960 with
            // seed 7 it reads: game --headless --scene main --size 540x960 --seed 7 --script FILE.
            const std::string header = "recorded input of scene '" + options_.scene + "' at " + std::to_string(options_.width) + "x" +
                                       std::to_string(options_.height) + ", seed " +
                                       (options_.seed ? std::to_string(*options_.seed) : std::string("default")) +
                                       "\nreplay: game --headless --scene " + options_.scene + " --size " + std::to_string(options_.width) +
                                       "x" + std::to_string(options_.height) +
                                       (options_.seed ? " --seed " + std::to_string(*options_.seed) : std::string()) + " --script FILE";
            recorder_ = std::make_unique<engine::InputRecorder>(file, header);
        }
    } catch (const std::exception& e) {
        engine::Log::Error("Shell", "{}", e.what());
        exitCode = ExitFailed;
        return false;
    }
    // Leaves the runner null, which is how PlayScript knows there is nothing to play.
    if (!options_.script) return true;
    engine::ScriptRunner::Options runnerOptions;
    // Relative output goes to --output-dir first, then to a data folder that was chosen
    // explicitly, then to the current folder. The per-user default data folder is not used for it.
    runnerOptions.outputDir = options_.outputDir ? *options_.outputDir
                              : DataFolderChosen(options_) ? engine::DataFolder::Path()
                                                           : std::filesystem::current_path();
    runner_ = std::make_unique<engine::ScriptRunner>(*world_, runnerOptions);
    // The game's commands are registered before Load, since loading checks every line and would
    // not know them otherwise.
    game::coloring::AddColoringScriptCommands(*runner_);
    game::story::AddLevelScriptCommands(*runner_);
    game::imports::AddImportScriptCommands(*runner_);
    AddPreferenceCheck(*runner_);
    try {
        script_ = runner_->Load(*options_.script);
    } catch (const engine::ScriptError& e) {
        engine::Log::Error("Script", "{}", e.what());
        // A script that does not parse gives 3, the same code as a failing step, while the trace
        // and recording errors above give 1.
        exitCode = ExitScriptFailed;
        return false;
    }
    return true;
}

// {"expect_pref": "KEY", "equals": 0} for an integer, {"expect_pref": "KEY",
// "matches": "regex"} for a text: what the game stored, checked by scripts.
void PlayerSession::AddPreferenceCheck(engine::ScriptRunner& runner) {
    using Json = engine::ScriptRunner::Json;
    // The first function checks the form of a line, the second compares the stored value when the
    // step plays.
    runner.AddCommand(
        "expect_pref", {"equals", "matches"},
        [](const Json& l) {
            if (!l["expect_pref"].is_string() || l["expect_pref"].get<std::string>().empty())
                throw std::invalid_argument("'expect_pref' must name a key");
            // The two tests are equal when both keys are present or both are absent, so one
            // comparison refuses either case.
            if (l.contains("equals") == l.contains("matches")) throw std::invalid_argument("'expect_pref' needs one of equals, matches");
            if (l.contains("equals") && !l["equals"].is_number_integer()) throw std::invalid_argument("'equals' must be an integer");
            if (l.contains("matches")) std::regex(l["matches"].get<std::string>());  // throws for a bad pattern
        },
        [&runner](const Json& l) {
            const std::string key = l["expect_pref"].get<std::string>();
            // A missing key gets its own message, so it is not confused with a stored value that
            // differs.
            if (!engine::Prefs::HasKey(key)) runner.Fail("nothing is stored under '" + key + "'");
            if (l.contains("equals")) {
                const int32_t value = engine::Prefs::GetInt(key, INT32_MIN);
                if (value != l["equals"].get<int32_t>())
                    runner.Fail("'" + key + "' holds " + std::to_string(value) + ", not " + l["equals"].dump());
            } else {
                const std::string value = engine::Prefs::GetString(key);
                // The pattern may match anywhere in the text: "page" accepts "page-12", while
                // "^page$" does not. Anchors are needed to compare the whole value.
                if (!std::regex_search(value, std::regex(l["matches"].get<std::string>())))
                    runner.Fail("'" + key + "' holds " + value + ", which does not match " + l["matches"].dump());
            }
        });
}

int PlayerSession::PlayScript(const engine::ScriptRunner::FrameStep& step, bool& quit) {
    quit = false;
    if (!runner_) return 0;
    engine::Log::Info("Script", "Playing {} ({} steps)", options_.script->string(), script_.size());
    const auto result = runner_->Run(script_, step);
    using Status = engine::ScriptRunner::Result::Status;
    // Set for every status but Completed, a failure included. The caller has to look at the exit
    // code first to tell a failed script from one that quit.
    quit = result.status != Status::Completed;
    if (result.status == Status::Failed) {
        engine::Log::Error("Script", "{} {}", options_.script->string(), result.message);
        return ExitScriptFailed;
    }
    engine::Log::Info("Script", "{} finished", options_.script->string());
    return 0;
}

void PlayerSession::BeforeTick() {
    // Both conditions matter: the recorder is created before the scene loads, but those loading
    // frames must stay out of the recording. AfterTick uses the same test, so each recorded frame
    // has both halves.
    if (recorder_ && recordingStarted_)
        recorder_->BeforeFrame(world_->System<engine::Input>(), {float(engine::Screen::Width()), float(engine::Screen::Height())});
}

void PlayerSession::AfterTick() {
    if (recorder_ && recordingStarted_) recorder_->AfterFrame();
}

void PlayerSession::RecordScreenshot(const std::filesystem::path& shot) {
    // Only the file name is recorded, without its folder, so the recording does not depend on
    // where this run wrote its pictures.
    if (recorder_ && recordingStarted_) recorder_->Screenshot(shot.filename().string());
}

std::string PlayerSession::LoadScene(const std::string& name, const std::function<void()>& step) {
    std::shared_ptr<engine::AsyncOperation> load;
    auto& scenes = world_->Scenes();
    try {
        // Exceptions from reading or checking the build list become the returned text, so callers
        // have one kind of failure to handle.
        scenes.SetBuildList(engine::BuildList::FromFile(engine::Content::Root() / "scenes" / "build.json"));
        // Shipped content naming an unregistered component fails here, not when played.
        scenes.CheckBuildList();
    } catch (const std::exception& e) {
        return e.what();
    }
    // An unknown name is refused before any load starts, and the message lists the names that
    // would work.
    if (scenes.GetBuildList().IndexOf(name) < 0)
        return "it is not in the build list (scenes: " + scenes.GetBuildList().Names() + ")";
    // This only begins the load. The step function has to tick the world, or the operation would
    // not complete.
    load = scenes.LoadSceneAsync(name);
    engine::Log::Info("Shell", "Loading scene '{}' from {}", name, engine::Content::Root().string());
    // Loads finish in the scene phase of a later frame; one that never does is
    // a bug, not something to wait out forever.
    for (int frame = 0; frame < 10000 && !load->IsDone(); ++frame) step();
    // Reached after at most 10000 steps, which is about 167 s at 60 frames a second.
    if (!load->IsDone()) return "Scene '" + name + "' did not finish loading";
    return load->Error();
}

std::filesystem::path PlayerSession::DefaultScreenshotPath(const ShellOptions& options, const std::string& scene) {
    const std::string file = scene + ".png";
    if (DataFolderChosen(options)) return engine::DataFolder::Path() / "screenshots" / file;
    std::filesystem::path base = std::filesystem::current_path();
    // SDL returns a string the caller must free, or null when it cannot tell. It is copied into
    // the path before being freed, and on null the current folder stays in place.
    if (char* sdlBase = SDL_GetBasePath()) {
        base = sdlBase;
        SDL_free(sdlBase);
    }
    return base / "screenshots" / file;
}

}  // namespace shell
