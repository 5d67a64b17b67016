#pragma once
// The game in a window: real frame deltas, paced to the target frame rate
// (60 unless the game sets another), until the window closes. Mouse, touch,
// wheel and keys go to the game's Input (Escape is the game's back key); F12
// saves a screenshot. With --script the script plays first, then the window
// stays for the player unless the script quit. With --record every frame
// takes the fixed 1/60 s step, so that the recording replays frame for frame.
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
