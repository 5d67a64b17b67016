#pragma once
// Plays a script of JSON lines against the running game, one command a line,
// at the frame step of the player that runs it. Input goes through Input's
// queue exactly as the desktop player's does: a tap is a pointer down in one
// frame and up in the next, never a call to a handler.
//
// The format (blank lines and lines starting with '#' are skipped):
//
//   {"wait": 1.5}                         real seconds of the world's clock
//   {"frames": 10}
//   {"tap": "StartScreen/Play"}           centre of the visible, interactable object
//                                         whose hierarchy path ends with this
//   {"tap_text": "Play"}                  the visible element with this text, or the
//                                         nearest parent handling pointers (a button)
//   {"tap_at": [0.5, 0.8]}                normalised screen point, (0,0) top left
//   {"drag": [[0.5,0.8],[0.5,0.2]], "seconds": 0.3}    through every point
//   {"pinch": {"at": [0.5,0.5], "scale": 2.0, "seconds": 0.5}}
//   {"key": "Escape"}                     down, then up a frame later
//   {"advance_clock": 86400}              moves the wall clock by seconds
//   {"until": {"screen": "NAME"}, "timeout": 10}     also "object", "text", "scene"
//   {"screenshot": "out.png"}             relative paths go to the output folder
//   {"dump": "ui.json"}                   the visible objects: paths, rects, texts, flags
//   {"quit": true}
//   {"monkey": 200, "seed": 7}  {"load_scene": "NAME"}  {"memory": "label"}   see SoakCommands.h
// Raw input, as recordings write it (queued for the next frame; no frame passes):
//   {"pointer": "down", "id": 0, "at": [0.5, 0.5]}    down, move, up or cancel; id -1 is the mouse
//   {"key_down": "A"}  {"key_up": "A"}
//   {"wheel": 1.0, "at": [0.5, 0.5]}
//
// Every line is checked before the first one runs. A bad line (not JSON, an
// unknown command or field, a wrong value) is a ScriptError naming the source
// and line. A step that fails while running (nothing to tap, a timeout, a
// screenshot that cannot be written) ends the run with Status::Failed and a
// message naming the line; ExitCode() is then 3. Each step is recorded in the
// world's Trace. Commands of later features join with AddCommand.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/math/Vector2.h"
#include "engine/script/ScriptTarget.h"
#include "engine/script/SpriteTargetSource.h"
#include "engine/script/UiTargetSource.h"

namespace engine {

class Input;
class World;

// A script that cannot be played: "FILE line N: what is wrong".
class ScriptError : public Exception {
public:
    using Exception::Exception;
};

struct ScriptLine {
    int number = 0;         // 1-based line in the file
    std::string command;    // the command's key
    nlohmann::ordered_json object;  // the whole line, keys in the order written
};

class ScriptRunner {
public:
    using Json = nlohmann::ordered_json;
    // One frame of the player; false when the player is closing (the window was closed).
    using FrameStep = std::function<bool()>;
    // Checks a line's arguments before anything runs; throws with a message.
    using Validator = std::function<void(const Json& line)>;
    // Runs a step, stepping frames through Frame(); fails through Fail().
    using Handler = std::function<void(const Json& line)>;

    struct Options {
        std::filesystem::path outputDir = ".";  // where relative screenshot and dump paths go
        int touchId = 0;                        // the finger taps, drags and pinches use (pinch adds one)
    };

    struct Result {
        enum class Status { Completed, Quit, Failed, Interrupted };
        Status status = Status::Completed;
        int line = 0;  // the failing line
        std::string message;
        int ExitCode() const { return status == Status::Failed ? 3 : 0; }
    };

    ScriptRunner(World& world, Options options);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Adds (or replaces) a command. `fields` are the other keys its line may
    // carry (e.g. "seconds"). The extension point for later commands ("tap_page").
    void AddCommand(const std::string& name, std::vector<std::string> fields, Validator validate, Handler run);

    std::vector<ScriptLine> Parse(std::string_view text, const std::string& sourceName) const;
    // Reads and parses a file; a missing file is a ScriptError too.
    std::vector<ScriptLine> Load(const std::filesystem::path& file) const;
    Result Run(const std::vector<ScriptLine>& lines, const FrameStep& step);

    // --- for command handlers -----------------------------------------------------
    World& GetWorld() { return world_; }
    Input& GetInput();
    void Frame();  // one frame
    void Frames(int count);
    void WaitSeconds(double seconds);  // real seconds of the world's clock
    // [u, v] in 0..1 with (0,0) top left -> screen pixels.
    Vector2 ScreenPoint(const Json& uv) const;
    Vector2 ScreenSize() const;
    void TapAt(Vector2 pixels);
    // The visible targets that are at least partly on screen.
    std::vector<ScriptTarget> Targets() const;
    [[noreturn]] void Fail(const std::string& message);
    std::filesystem::path OutputPath(const std::string& path) const;

private:
    struct Command {
        std::vector<std::string> fields;
        Validator validate;
        Handler run;
    };
    void AddBuiltInCommands();
    ScriptLine ParseLine(const std::string& text, int number) const;
    void Until(const Json& line);
    void Dump(const std::filesystem::path& path);

    World& world_;
    Options options_;
    std::unordered_map<std::string, Command> commands_;
    const FrameStep* step_ = nullptr;
    UiTargetSource ui_;
    SpriteTargetSource sprites_;
    bool quit_ = false;
};

}  // namespace engine
