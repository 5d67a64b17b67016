#include "shell/HeadlessPlayer.h"

#include "engine/base/Log.h"
#include <SDL.h>


#include "engine/asset/AssetLoader.h"
#include "engine/core/World.h"
#include "engine/present/Presenter.h"
#include "game/imports/DrawingDrops.h"
#include "sdk/PageOpener.h"
#include "shell/PlayerSession.h"

namespace shell {

namespace {
int WriteScreenshot(engine::Presenter& presenter, const std::filesystem::path& path) {
    try {
        presenter.Screenshot(path);
    } catch (const std::exception& e) {
        engine::Log::Error("Shell", "Cannot write the screenshot: {}", e.what());
        return PlayerSession::ExitFailed;
    }
    engine::Log::Info("Shell", "Screenshot written to {}", std::filesystem::absolute(path).lexically_normal().string());
    return 0;
}

// Headless frames are game time only: a scripted run steps them as fast as the
// machine allows, so a load on the asset workers would take more frames on a
// busy machine than on an idle one, and a script's waits and timeouts (counted
// in game time) would pass or fail by luck. Letting the workers finish before
// each frame makes every load arrive in the same frame on any machine, which
// also keeps recordings replaying frame for frame.
void TickAfterLoads(engine::World& world) {
    engine::AssetLoader::Current().WaitForWorkers();
    world.Tick();
}
}  // namespace

int HeadlessPlayer::Run() {
    // Sound mixes into nothing headless (an explicit SDL_AUDIODRIVER still wins).
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    PlayerSession session(options_);
    engine::World& world = session.World();
    // A headless run has no one to look at a browser: store and support pages
    // are logged ("opening <url>") and reported as opened, never started.
    sdk::PageOpener::SetHandler([](const std::string&) { return true; });
    auto& presenter = world.System<engine::Presenter>();
    try {
        presenter.CreateOffscreen(options_.width, options_.height);
    } catch (const std::exception& e) {
        engine::Log::Error("Shell", "Cannot draw offscreen: {}", e.what());
        return PlayerSession::ExitFailed;
    }
    int code = 0;
    if (!session.PrepareScripting(code)) return code;
    // Scripts drop drawings as the desktop's drag and drop does.
    game::imports::DrawingDrops drops(world);

    if (std::string error = session.LoadScene(options_.scene, [&] { world.Tick(); }); !error.empty()) {
        engine::Log::Error("Shell", "Cannot load scene '{}': {}", options_.scene, error);
        return PlayerSession::ExitFailed;
    }
    session.StartRecording();

    if (options_.script) {
        bool quit = false;
        code = session.PlayScript(
            [&] {
                session.BeforeTick();
                TickAfterLoads(world);
                session.AfterTick();
                return true;
            },
            quit);
        // A script takes its own screenshots; the closing one only when asked for.
        if (code == 0 && options_.screenshot) code = WriteScreenshot(presenter, *options_.screenshot);
        return code;
    }

    engine::Log::Info("Shell", "Running headless for {} s at {}x{}", options_.seconds, options_.width, options_.height);
    world.RunFor(options_.seconds);
    return WriteScreenshot(presenter, options_.screenshot.value_or(PlayerSession::DefaultScreenshotPath(options_, options_.scene)));
}

}  // namespace shell
