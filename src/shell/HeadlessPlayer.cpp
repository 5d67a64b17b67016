#include "shell/HeadlessPlayer.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/present/Presenter.h"
#include "shell/PlayerSession.h"

namespace shell {

int HeadlessPlayer::Run() {
    PlayerSession session(options_);
    engine::World& world = session.World();
    auto& presenter = world.System<engine::Presenter>();
    try {
        presenter.CreateOffscreen(options_.width, options_.height);
    } catch (const std::exception& e) {
        engine::Log::Error("Shell", "Cannot draw offscreen: {}", e.what());
        return 1;
    }

    if (std::string error = session.LoadScene(options_.scene, [&] { world.Tick(); }); !error.empty()) {
        engine::Log::Error("Shell", "Cannot load scene '{}': {}", options_.scene, error);
        return 1;
    }
    engine::Log::Info("Shell", "Running headless for {} s at {}x{}", options_.seconds, options_.width, options_.height);
    world.RunFor(options_.seconds);

    const auto path = options_.screenshot.value_or(PlayerSession::DefaultScreenshotPath(options_, options_.scene));
    try {
        presenter.Screenshot(path);
    } catch (const std::exception& e) {
        engine::Log::Error("Shell", "Cannot write the screenshot: {}", e.what());
        return 1;
    }
    engine::Log::Info("Shell", "Screenshot written to {}", std::filesystem::absolute(path).lexically_normal().string());
    return 0;
}

}  // namespace shell
