#pragma once
// The game without a window: fixed 1/60 s frames as fast as they run, drawn
// offscreen only for screenshots. Without a script it runs `seconds` and
// writes a closing screenshot; with one it plays the script (and writes the
// closing screenshot only when --screenshot names it).
#include "shell/ShellOptions.h"

namespace shell {

class HeadlessPlayer {
public:
    explicit HeadlessPlayer(ShellOptions options) : options_(std::move(options)) {}
    // Returns the exit code: 0, 1 when the game cannot run, 3 when the script fails.
    int Run();

private:
    ShellOptions options_;
};

}  // namespace shell
