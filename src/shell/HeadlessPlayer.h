#pragma once
// The game without a window: fixed 1/60 s frames as fast as they run, drawn
// offscreen only for the closing screenshot.
#include "shell/ShellOptions.h"

namespace shell {

class HeadlessPlayer {
public:
    explicit HeadlessPlayer(ShellOptions options) : options_(std::move(options)) {}
    // Loads the scene, runs `seconds` of game time, writes the screenshot. Returns the exit code.
    int Run();

private:
    ShellOptions options_;
};

}  // namespace shell
