#include "shell/PlayerSession.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/core/Content.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/DataFolder.h"
#include "engine/scene/SceneManager.h"
#include "game/app/AppStartup.h"
#include "sdk/SdkOptions.h"

namespace shell {

PlayerSession::PlayerSession(const ShellOptions& options) {
    engine::World::Options worldOptions;
    worldOptions.fixedDeltaTime = 1.0 / 60.0;
    worldOptions.randomSeed = options.seed ? *options.seed : engine::Random::EntropySeed();
    world_ = std::make_unique<engine::World>(worldOptions);
    // A new world resets the process-wide settings (data folder, SDK overrides),
    // so the run's own come after it.
    if (options.contentDir) engine::Content::SetRoot(*options.contentDir);
    if (options.dataDir) engine::DataFolder::Set(*options.dataDir);
    if (options.gameConfig) {
        sdk::SdkOptions sdkOptions = sdk::SdkOptions::FromFiles();
        sdkOptions.gameConfig = *options.gameConfig;
        sdk::SdkOptions::Override(sdkOptions);
    }
    StartLogFile();
    game::app::AppStartup::BeforeFirstScene(*world_);
}

PlayerSession::~PlayerSession() {
    if (logFile_) engine::Log::RemoveSink(logFile_);
}

void PlayerSession::StartLogFile() {
    // This run's lines go to logs/game.log in the data folder; the previous
    // run's are kept as game.previous.log.
    std::error_code ec;
    const auto folder = engine::DataFolder::Path() / "logs";
    std::filesystem::create_directories(folder, ec);
    const auto file = folder / "game.log";
    std::filesystem::rename(file, folder / "game.previous.log", ec);
    auto sink = std::make_shared<engine::FileLogSink>(file.string());
    if (!sink->IsOpen()) {
        engine::Log::Warning("Shell", "Cannot write the log file {}; logging to the console only", file.string());
        return;
    }
    logFile_ = sink;
    engine::Log::AddSink(logFile_);
}

std::string PlayerSession::LoadScene(const std::string& name, const std::function<void()>& step) {
    std::shared_ptr<engine::AsyncOperation> load;
    auto& scenes = world_->Scenes();
    try {
        scenes.SetBuildList(engine::BuildList::FromFile(engine::Content::Root() / "scenes" / "build.json"));
        // Shipped content naming an unregistered component fails here, not when played.
        scenes.CheckBuildList();
    } catch (const std::exception& e) {
        return e.what();
    }
    if (scenes.GetBuildList().IndexOf(name) < 0)
        return "it is not in the build list (scenes: " + scenes.GetBuildList().Names() + ")";
    load = scenes.LoadSceneAsync(name);
    engine::Log::Info("Shell", "Loading scene '{}' from {}", name, engine::Content::Root().string());
    // Loads finish in the scene phase of a later frame; one that never does is
    // a bug, not something to wait out forever.
    for (int frame = 0; frame < 10000 && !load->IsDone(); ++frame) step();
    if (!load->IsDone()) return "Scene '" + name + "' did not finish loading";
    return load->Error();
}

std::filesystem::path PlayerSession::DefaultScreenshotPath(const ShellOptions& options, const std::string& scene) {
    const std::string file = scene + ".png";
    const char* env = std::getenv(engine::DataFolder::EnvironmentVariable);
    if (options.dataDir || (env && *env)) return engine::DataFolder::Path() / "screenshots" / file;
    std::filesystem::path base = std::filesystem::current_path();
    if (char* sdlBase = SDL_GetBasePath()) {
        base = sdlBase;
        SDL_free(sdlBase);
    }
    return base / "screenshots" / file;
}

}  // namespace shell
