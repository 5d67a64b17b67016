#pragma once
// What the command line asks of one run of the game.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace shell {

struct ShellOptions {
    bool headless = false;
    double seconds = 3.0;                             // headless run time, in game time
    std::optional<uint32_t> seed;                     // random draws; unset: from entropy
    std::optional<double> quitAfter;                  // window: close by itself after this long, with a screenshot
    std::optional<std::filesystem::path> screenshot;  // headless: where; unset: the default place
    std::string scene = "main";  // the game: loading screen, then the start screen
    int width = 540;  // phone-shaped portrait by default
    int height = 960;
    std::optional<std::filesystem::path> contentDir;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> gameConfig;  // remote game configuration override for this run
    std::optional<std::filesystem::path> importFile;  // a drawing to make an album page before playing

    // Scripted play
    std::optional<std::filesystem::path> script;     // JSON lines to play (engine/script/ScriptRunner.h)
    std::optional<std::filesystem::path> trace;      // JSON lines of what happened
    std::optional<std::filesystem::path> record;     // write the session's input as a script (relative: data folder)
    std::optional<std::filesystem::path> outputDir;  // where a script's relative screenshot and dump paths go
};

}  // namespace shell
