#pragma once
// Writes the input of a session as a script the runner replays: raw input
// lines ({"pointer": ...}, {"key_down": ...}, {"wheel": ...}) with positions
// normalised to the screen, separated by frame-accurate {"frames": N} waits,
// and {"screenshot": ...} where the player saved one. Played headless with the
// same seed and size, it reproduces the session frame for frame, provided the
// session ran at the fixed frame step (the desktop player does when recording).
//
// Call BeforeFrame right before each tick (after the platform queued that
// frame's input) and AfterFrame right after it.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

class Input;

class InputRecorder {
public:
    // Creates or truncates `file` (and its folders); fails with an
    // InvalidOperationException naming it. `header` becomes '#' comment lines.
    InputRecorder(const std::filesystem::path& file, const std::string& header = {});
    ~InputRecorder();  // Finish()es
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void BeforeFrame(const Input& input, Vector2 screenSize);
    void AfterFrame() { ++frames_; }
    // A screenshot taken in the frame that just ran, saved as `name`.
    void Screenshot(const std::string& name);
    // Writes the frames still owed and a closing {"quit": true}; idempotent.
    void Finish();
    const std::filesystem::path& File() const { return path_; }

private:
    void Line(const std::string& json);
    void FlushFrames();

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    long long frames_ = 0;  // frames since the last line
};

}  // namespace engine
