#pragma once
// The game in a window: real frame deltas, paced to the target frame rate
// (60 unless the game sets another), until the window closes or Escape.
// F12 saves a screenshot.
#include "shell/ShellOptions.h"

namespace shell {

class DesktopPlayer {
public:
    explicit DesktopPlayer(ShellOptions options) : options_(std::move(options)) {}
    // Returns the exit code. `windowFailed` is set when no window could be
    // opened, so that the caller can fall back to the headless player.
    int Run(bool& windowFailed);

private:
    ShellOptions options_;
};

}  // namespace shell
