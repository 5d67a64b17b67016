/*
 * Writes a session's input as text, one JSON object per line. AfterFrame counts frames, and the
 * count is written as a wait just before the next input or screenshot line, so quiet stretches
 * collapse into one line. Finish writes the last wait and the quit line, then closes the file; a
 * null file_ marks the recorder as finished, and later lines are ignored.
 */
#include "engine/script/InputRecorder.h"

#include <nlohmann/json.hpp>

#include <sstream>

#include "engine/core/Exceptions.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
const char* PointerName(PointerEvent::Kind kind) {
    switch (kind) {
        case PointerEvent::Kind::Down: return "down";
        case PointerEvent::Kind::Move: return "move";
        case PointerEvent::Kind::Up: return "up";
        case PointerEvent::Kind::Cancel: return "cancel";
    }
    return "move";
}

// Normalised, clamped into the screen (a mouse dragged outside the window
// still reports positions), in doubles so that replay lands on the same pixel.
nlohmann::ordered_json Normalised(Vector2 p, Vector2 size) {
    // On a 1920 wide screen, x = 480 gives 0.25 and x = -5 gives 0. A screen size of zero also
    // gives 0 instead of dividing by it.
    auto clamp01 = [](double v) { return v < 0 ? 0.0 : (v > 1 ? 1.0 : v); };
    return {clamp01(size.x > 0 ? double(p.x) / size.x : 0), clamp01(size.y > 0 ? double(p.y) / size.y : 0)};
}
}  // namespace

InputRecorder::InputRecorder(const std::filesystem::path& file, const std::string& header) : path_(file) {
    std::error_code ec;
    // An error here is ignored because opening the file then fails and throws.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    file_ = std::fopen(file.string().c_str(), "wb");
    if (!file_) throw InvalidOperationException("Cannot write the recording " + file.string());
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);) Line("# " + line);
}

InputRecorder::~InputRecorder() { Finish(); }

void InputRecorder::Line(const std::string& json) {
    if (!file_) return;
    std::fputs(json.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);  // a crashed session keeps what led to it
}

void InputRecorder::FlushFrames() {
    if (frames_ > 0) Line(nlohmann::ordered_json{{"frames", frames_}}.dump());
    frames_ = 0;
}

void InputRecorder::BeforeFrame(const Input& input, Vector2 screenSize) {
    // Returning before the flush lets the count run on: after three frames without input, a key
    // press is written as a wait of 3 followed by its key line.
    if (input.Pending().empty()) return;
    FlushFrames();
    for (const Input::Queued& q : input.Pending()) {
        nlohmann::ordered_json line;
        switch (q.type) {
            case Input::Queued::Type::Pointer:
                line = {{"pointer", PointerName(q.pointer.kind)}, {"id", q.pointer.pointerId}, {"at", Normalised(q.pointer.position, screenSize)}};
                break;
            case Input::Queued::Type::Key:
                // This continues the event loop, so no line is written for the key.
                if (ToString(q.key).empty()) continue;  // keys the game cannot name are not replayable
                line = {{q.down ? "key_down" : "key_up", ToString(q.key)}};
                break;
            case Input::Queued::Type::Wheel:
                line = {{"wheel", q.wheel}, {"at", Normalised(q.pointer.position, screenSize)}};
                break;
        }
        Line(line.dump());
    }
}

void InputRecorder::Screenshot(const std::string& name) {
    // The frame that was captured has to be in the wait already, so call this after AfterFrame.
    FlushFrames();
    Line(nlohmann::ordered_json{{"screenshot", name}}.dump());
}

void InputRecorder::Finish() {
    if (!file_) return;
    FlushFrames();
    Line(R"({"quit": true})");
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace engine
