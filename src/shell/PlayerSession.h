#pragma once
// What both players share: the world, the content and data folders, the
// random seed, the trace, the build list and loading the first scene by name,
// and the pieces of scripted play (the script, the input recording).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/script/ScriptRunner.h"
#include "shell/ShellOptions.h"

namespace engine {
class ILogSink;
class World;
class InputRecorder;
}  // namespace engine

namespace shell {

class PlayerSession {
public:
    // Exit codes of the program.
    static constexpr int ExitFailed = 1;        // the game could not run (no scene, no target, bad flags)
    static constexpr int ExitScriptFailed = 3;  // a script that does not parse, or a step that failed

    explicit PlayerSession(const ShellOptions& options);
    ~PlayerSession();

    engine::World& World() { return *world_; }

    // Opens the trace and the recording asked for, and reads the script
    // (every line checked). False, with the reason logged, when one of them
    // cannot be used; `exitCode` then tells which.
    bool PrepareScripting(int& exitCode);

    // Loads the scene of the build list by name, calling `step` (one frame)
    // until the load completes. Returns the load's error ("" on success).
    std::string LoadScene(const std::string& name, const std::function<void()>& step);

    // Recording around one tick (no-ops without --record, and until
    // StartRecording: the first scene's load is not part of a session).
    void StartRecording() { recordingStarted_ = true; }
    void BeforeTick();
    void AfterTick();
    void RecordScreenshot(const std::filesystem::path& shot);
    bool Recording() const { return recorder_ != nullptr; }

    // Plays the script, if any, with `step` as the frame; returns the exit
    // code (0 when there is no script). `quit` is set when the script ended
    // the session ({"quit": true}, or the player closed).
    int PlayScript(const engine::ScriptRunner::FrameStep& step, bool& quit);

    // Where a screenshot of `scene` goes when no path is given: the data folder
    // when one is set (flag or environment), else beside the program.
    static std::filesystem::path DefaultScreenshotPath(const ShellOptions& options, const std::string& scene);

private:
    void StartLogFile();
    static void AddPreferenceCheck(engine::ScriptRunner& runner);

    ShellOptions options_;
    std::unique_ptr<engine::World> world_;
    std::shared_ptr<engine::ILogSink> logFile_;
    std::unique_ptr<engine::ScriptRunner> runner_;
    std::vector<engine::ScriptLine> script_;
    std::unique_ptr<engine::InputRecorder> recorder_;
    bool recordingStarted_ = false;
};

}  // namespace shell
