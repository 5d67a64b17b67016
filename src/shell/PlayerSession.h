#pragma once
// What both players share: the world, the content and data folders, the
// build list and loading the first scene by name.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "shell/ShellOptions.h"

namespace engine {
class ILogSink;
class World;
}

namespace shell {

class PlayerSession {
public:
    explicit PlayerSession(const ShellOptions& options);
    ~PlayerSession();

    engine::World& World() { return *world_; }

    // Loads the scene of the build list by name, calling `step` (one frame)
    // until the load completes. Returns the load's error ("" on success).
    std::string LoadScene(const std::string& name, const std::function<void()>& step);

    // Where a screenshot of `scene` goes when no path is given: the data folder
    // when one is set (flag or environment), else beside the program.
    static std::filesystem::path DefaultScreenshotPath(const ShellOptions& options, const std::string& scene);

private:
    void StartLogFile();

    std::unique_ptr<engine::World> world_;
    std::shared_ptr<engine::ILogSink> logFile_;
};

}  // namespace shell
