/*
 * Turns script text into checked lines and plays them against the world one frame at a time. Parse
 * matches each line to an entry in the command table and runs its validator; Run later looks the
 * command up again by name and calls its handler. Handlers queue input or poll the world, and let
 * time pass only through Frame, which calls the step function that Run holds for its own duration.
 * Exceptions carry the outcome: a failure or a closing player unwinds out of the handler to Run,
 * which records the step in the trace and stops.
 */
#include "engine/script/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/present/Presenter.h"
#include "engine/render/Screen.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/script/ScriptProbes.h"
#include "engine/script/SoakCommands.h"
#include "engine/script/Trace.h"
#include "engine/time/WallClock.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Thrown by Frame() when the player is closing: the run ends without failing.
struct Interrupted {};
// Thrown by Fail(): the step failed.
struct StepFailed {
    std::string message;
};

// During parsing, Parse catches this exception and puts the source name and line number in front
// of the message.
[[noreturn]] void Bad(const std::string& message) { throw std::invalid_argument(message); }

double Number(const Json& v, const std::string& what) {
    if (!v.is_number()) Bad(what + " must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d)) Bad(what + " must be finite");
    return d;
}

double NonNegative(const Json& v, const std::string& what) {
    const double d = Number(v, what);
    if (d < 0) Bad(what + " must not be negative");
    return d;
}

// Used for durations, timeouts and scales, where zero is refused; 'wait' takes NonNegative
// instead, so a wait of 0 is valid.
double Positive(const Json& v, const std::string& what) {
    const double d = Number(v, what);
    if (d <= 0) Bad(what + " must be greater than 0");
    return d;
}

// Both ends of the range are allowed, so [0, 0] and [1, 1] are valid points.
void Point(const Json& v, const std::string& what) {
    if (!v.is_array() || v.size() != 2) Bad(what + " must be a point [u, v]");
    for (const Json& c : v) {
        const double d = Number(c, what);
        if (d < 0 || d > 1) Bad(what + " must lie within 0..1 (normalised, (0,0) top left)");
    }
}

void NonEmptyString(const Json& v, const std::string& what) {
    if (!v.is_string() || v.get<std::string>().empty()) Bad(what + " must be a non-empty string");
}

// Serves validators, which want only the exception, and handlers, which want the key. By the time
// a handler calls it the name has already passed, so some pass an empty `what`.
KeyCode Key(const Json& v, const std::string& what) {
    if (!v.is_string()) Bad(what + " must be a key name such as \"Escape\" or \"Alpha1\"");
    auto key = KeyCodeFromName(v.get<std::string>());
    if (!key) Bad("unknown key '" + v.get<std::string>() + "'");
    return *key;
}

// Returns nothing for an unknown name instead of throwing, so that the validator can word the
// error.
std::optional<PointerEvent::Kind> PointerKind(const std::string& name) {
    if (name == "down") return PointerEvent::Kind::Down;
    if (name == "move") return PointerEvent::Kind::Move;
    if (name == "up") return PointerEvent::Kind::Up;
    if (name == "cancel") return PointerEvent::Kind::Cancel;
    return std::nullopt;
}

// The validator admits only these kinds. Until has branches of its own for screen, scene and text,
// and treats the others as path matches, so a new kind that is no path match needs a branch there
// as well.
constexpr const char* UntilKinds[] = {"screen", "object", "interactable", "text", "scene"};

// Drawn itself, or through something drawn inside it (a button whose own image is transparent).
bool Visible(const ScriptTarget& t, const std::vector<ScriptTarget>& all) {
    if (t.drawn) return true;
    // The slash keeps siblings apart: something drawn at "Menu/Player/Icon" must not make
    // "Menu/Play" visible.
    const std::string prefix = t.path + "/";
    return std::any_of(all.begin(), all.end(), [&](const ScriptTarget& o) { return o.drawn && o.path.compare(0, prefix.size(), prefix) == 0; });
}
constexpr double DefaultTimeout = 10.0;
constexpr double DefaultDragSeconds = 0.3;
constexpr double DefaultPinchSeconds = 0.5;

}  // namespace

ScriptRunner::ScriptRunner(World& world, Options options) : world_(world), options_(std::move(options)), ui_(world) {
    // The UI is in front of the world.
    world_.System<ScriptProbes>().AddSource(&ui_);
    // VisibleTargets keeps the order of registration and 'tap' takes the first match that fits, so
    // a UI element wins over a sprite whose path ends the same way.
    world_.System<ScriptProbes>().AddSource(&sprites_);
    AddBuiltInCommands();
}

// ScriptProbes holds raw pointers to these two members. They are still alive while this body runs
// and are destroyed right after it, so they must be taken out here.
ScriptRunner::~ScriptRunner() {
    world_.System<ScriptProbes>().RemoveSource(&sprites_);
    world_.System<ScriptProbes>().RemoveSource(&ui_);
}

Input& ScriptRunner::GetInput() { return world_.System<Input>(); }

void ScriptRunner::AddCommand(const std::string& name, std::vector<std::string> fields, Validator validate, Handler run) {
    // Parsed lines hold only the command's name. Replacing a command therefore also changes lines
    // parsed earlier, and these run with the new handler without passing its validator.
    commands_[name] = Command{std::move(fields), std::move(validate), std::move(run)};
}

// --- parsing ------------------------------------------------------------------

ScriptLine ScriptRunner::ParseLine(const std::string& text, int number) const {
    // With exceptions turned off, bad JSON comes back as a discarded value, which gives the short
    // message below instead of the library's own.
    Json object = Json::parse(text, nullptr, false);
    if (object.is_discarded()) Bad("not valid JSON");
    if (!object.is_object()) Bad("a line must be a JSON object such as {\"wait\": 1}");
    // Every key that names a command counts, not just the first. A command registered under a name
    // that another command uses as a field, such as "seconds", would make lines like a drag with
    // "seconds" fail as two commands.
    std::vector<std::string> found;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (commands_.contains(it.key())) found.push_back(it.key());
    if (found.empty()) {
        std::string keys;
        for (auto it = object.begin(); it != object.end(); ++it) keys += (keys.empty() ? "'" : ", '") + it.key() + "'";
        Bad("unknown command " + (keys.empty() ? std::string("(empty object)") : keys));
    }
    if (found.size() > 1) Bad("one command a line, found '" + found[0] + "' and '" + found[1] + "'");
    const Command& command = commands_.at(found[0]);
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == found[0]) continue;
        if (std::find(command.fields.begin(), command.fields.end(), it.key()) == command.fields.end())
            Bad("unknown field '" + it.key() + "' for '" + found[0] + "'");
    }
    // Runs only after the command key is known to be present, so validators and handlers can index
    // the constant object by that key without asking whether it exists. Optional fields do need a
    // contains() or value().
    if (command.validate) command.validate(object);
    return ScriptLine{number, found[0], std::move(object)};
}

std::vector<ScriptLine> ScriptRunner::Parse(std::string_view text, const std::string& sourceName) const {
    std::vector<ScriptLine> lines;
    std::istringstream in{std::string(text)};
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counts blank and comment lines too, so the numbers in messages agree with the file.
        ++number;
        // Files are read in binary mode, so Windows line ends arrive with their '\r'. Left in
        // place, it would make a blank line look like content and fail as JSON.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const auto first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#') continue;
        try {
            lines.push_back(ParseLine(raw, number));
        } catch (const std::exception& e) {
            throw ScriptError(sourceName + " line " + std::to_string(number) + ": " + e.what());
        }
    }
    return lines;
}

std::vector<ScriptLine> ScriptRunner::Load(const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError("Cannot read the script " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

// --- running --------------------------------------------------------------------

ScriptRunner::Result ScriptRunner::Run(const std::vector<ScriptLine>& lines, const FrameStep& step) {
    // Only a pointer to the caller's function is kept, which is why it is set for the length of
    // the run and reset at the end.
    step_ = &step;
    quit_ = false;
    Result result;
    auto& trace = world_.System<Trace>();
    for (const ScriptLine& line : lines) {
        const uint64_t startFrame = world_.GetTimeState().frameCount;
        try {
            // The handler runs the whole step, however many frames it takes, before the next line
            // starts.
            commands_.at(line.command).run(line.object);
        } catch (const Interrupted&) {
            // This branch writes its own trace entry and leaves the loop at once, so the "ok" or
            // "failed" entry below is not written for an interrupted step.
            trace.Record("step", {{"line", line.number}, {"command", line.object}, {"result", "interrupted"}});
            result.status = Result::Status::Interrupted;
            result.line = line.number;
            result.message = "the player closed";
            break;
        } catch (const StepFailed& f) {
            result.status = Result::Status::Failed;
            result.line = line.number;
            result.message = "line " + std::to_string(line.number) + ": " + f.message;
        } catch (const std::exception& e) {
            // Covers exceptions from engine or library calls inside a handler: they fail the step
            // just as Fail does, instead of leaving Run.
            result.status = Result::Status::Failed;
            result.line = line.number;
            result.message = "line " + std::to_string(line.number) + ": " + e.what();
        }
        Trace::Json entry{{"line", line.number}, {"command", line.object}, {"start_frame", startFrame},
                          {"result", result.status == Result::Status::Failed ? "failed" : "ok"}};
        if (result.status == Result::Status::Failed) {
            entry["message"] = result.message;
            trace.Record("step", entry);
            break;
        }
        trace.Record("step", entry);
        // Looked at only after the step is recorded, so the quit line itself appears in the trace
        // as "ok".
        if (quit_) {
            result.status = Result::Status::Quit;
            break;
        }
    }
    step_ = nullptr;
    return result;
}

void ScriptRunner::Frame() {
    if (!step_) throw InvalidOperationException("ScriptRunner::Frame outside Run");
    // A false return means the player is closing. Throwing gets out of loops nested deep in a
    // handler without each of them having to check a result.
    if (!(*step_)()) throw Interrupted{};
}

void ScriptRunner::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void ScriptRunner::WaitSeconds(double seconds) {
    // The clock is compared before each frame, so a wait of 0 passes no frame.
    const double start = world_.GetTimeState().unscaledTime;
    // The tolerance absorbs the rounding of summed fixed deltas (90 x 1/60 is 1.5).
    while (world_.GetTimeState().unscaledTime - start < seconds - 1e-9) Frame();
}

// StepFailed, like Interrupted, does not derive from std::exception, so a handler that catches
// std::exception around its work does not swallow either of them.
[[noreturn]] void ScriptRunner::Fail(const std::string& message) { throw StepFailed{message}; }

Vector2 ScriptRunner::ScreenSize() const { return {float(Screen::Width()), float(Screen::Height())}; }

Vector2 ScriptRunner::ScreenPoint(const Json& uv) const {
    const Vector2 size = ScreenSize();
    // On a 1000 x 500 screen, [0.5, 0.8] becomes (500, 400).
    return {float(uv.at(0).get<double>() * size.x), float(uv.at(1).get<double>() * size.y)};
}

// Takes two frames, with the press and the release queued in separate ones. The position is fixed
// on entry, so a target that moves between the two frames is not followed.
void ScriptRunner::TapAt(Vector2 pixels) {
    Input& input = GetInput();
    input.QueuePointer({PointerEvent::Kind::Down, options_.touchId, pixels});
    Frame();
    input.QueuePointer({PointerEvent::Kind::Up, options_.touchId, pixels});
    Frame();
}

std::vector<ScriptTarget> ScriptRunner::Targets() const {
    auto targets = world_.System<ScriptProbes>().VisibleTargets();
    const Vector2 size = ScreenSize();
    // A rectangle that merely touches an edge is dropped: x = -50 with width 50 ends at 0 and
    // shows nothing, while width 51 keeps it.
    std::erase_if(targets, [&](const ScriptTarget& t) {
        return t.rect.x + t.rect.width <= 0 || t.rect.y + t.rect.height <= 0 || t.rect.x >= size.x || t.rect.y >= size.y;
    });
    return targets;
}

std::filesystem::path ScriptRunner::OutputPath(const std::string& path) const {
    std::filesystem::path p(path);
    return p.is_absolute() ? p : options_.outputDir / p;
}

// --- the commands -------------------------------------------------------------------

void ScriptRunner::AddBuiltInCommands() {
    AddCommand("wait", {}, [](const Json& l) { NonNegative(l["wait"], "'wait'"); },
               [this](const Json& l) { WaitSeconds(l["wait"].get<double>()); });

    AddCommand(
        "frames", {},
        [](const Json& l) {
            if (!l["frames"].is_number_integer() || l["frames"].get<int64_t>() < 0) Bad("'frames' must be a whole number, 0 or more");
        },
        [this](const Json& l) { Frames(l["frames"].get<int>()); });

    // Searches on past visible matches that are not interactable, so a later match can still be
    // tapped. `seen` only decides which of the two failure messages is given.
    AddCommand("tap", {}, [](const Json& l) { NonEmptyString(l["tap"], "'tap'"); },
               [this](const Json& l) {
                   const std::string path = l["tap"].get<std::string>();
                   bool seen = false;
                   const auto targets = Targets();
                   for (const ScriptTarget& t : targets) {
                       if (!PathEndsWith(t.path, path) || !Visible(t, targets)) continue;
                       seen = true;
                       if (t.interactable) return TapAt(t.rect.Center());
                   }
                   Fail(seen ? "object '" + path + "' is visible but not interactable"
                             : "no visible object whose path ends with '" + path + "'");
               });

    AddCommand("tap_text", {}, [](const Json& l) { NonEmptyString(l["tap_text"], "'tap_text'"); },
               [this](const Json& l) {
                   const std::string text = l["tap_text"].get<std::string>();
                   const auto targets = Targets();
                   bool seen = false;
                   for (const ScriptTarget& t : targets) {
                       // The text must match exactly and the element must be drawn itself; unlike
                       // 'tap', being visible through a child does not count.
                       if (t.text != text || !t.drawn) continue;
                       seen = true;
                       if (t.interactable) return TapAt(t.rect.Center());
                       // A label inside a button: the nearest parent that handles pointers decides.
                       const ScriptTarget* best = nullptr;
                       // Parents are found by path prefix, and the longest prefix is the nearest.
                       // For "Menu/Button/Label" both "Menu" and "Menu/Button" qualify, and the
                       // button wins.
                       for (const ScriptTarget& p : targets)
                           if ((p.handler || p.interactable) && p.path.size() < t.path.size() &&
                               t.path.compare(0, p.path.size() + 1, p.path + "/") == 0 && (!best || p.path.size() > best->path.size()))
                               best = &p;
                       // If the nearest handling parent is not interactable, the tap does not pass
                       // to one further out, so the label of a disabled button never taps the
                       // panel behind it. The search goes on with the next element that has this
                       // text.
                       if (best && best->interactable) return TapAt(best->rect.Center());
                   }
                   Fail(seen ? "text '" + text + "' is visible but neither it nor a parent is interactable"
                             : "no visible element with the text '" + text + "'");
               });

    AddCommand("tap_at", {}, [](const Json& l) { Point(l["tap_at"], "'tap_at'"); },
               [this](const Json& l) { TapAt(ScreenPoint(l["tap_at"])); });

    AddCommand(
        "drag", {"seconds"},
        [](const Json& l) {
            const Json& points = l["drag"];
            if (!points.is_array() || points.size() < 2) Bad("'drag' must be a list of at least two points");
            for (const Json& p : points) Point(p, "each point of 'drag'");
            if (l.contains("seconds")) Positive(l["seconds"], "'seconds'");
        },
        [this](const Json& l) {
            std::vector<Vector2> points;
            for (const Json& p : l["drag"]) points.push_back(ScreenPoint(p));
            const double seconds = l.value("seconds", DefaultDragSeconds);
            // Time is turned into whole frames: 0.3 s at a fixed step of 1/60 s gives 18 moves,
            // and the press and release add a frame each. At least one move is kept, which also
            // keeps the division by `steps` below valid.
            const int steps = std::max(1, int(std::lround(seconds / world_.FixedDeltaTime())));
            Input& input = GetInput();
            const int id = options_.touchId;
            input.QueuePointer({PointerEvent::Kind::Down, id, points.front()});
            Frame();
            // Evenly along the polyline: step i of n lands at i/n of the path's segments.
            const int segments = int(points.size()) - 1;
            for (int i = 1; i <= steps; ++i) {
                // Each segment gets the same share of time whatever its length, so the finger
                // moves faster along a longer one.
                const double at = double(i) / steps * segments;
                // With three points and 18 steps, step 9 gives at = 1, the start of segment 1.
                // Step 18 gives at = 2, one past the last segment; the cap holds s at 1 and the
                // fraction becomes 1, which is exactly the last point.
                const int s = std::min(segments - 1, int(at));
                const Vector2 p = Vector2::LerpUnclamped(points[size_t(s)], points[size_t(s) + 1], float(at - s));
                input.QueuePointer({PointerEvent::Kind::Move, id, p});
                Frame();
            }
            input.QueuePointer({PointerEvent::Kind::Up, id, points.back()});
            Frame();
        });

    AddCommand(
        "pinch", {},
        [](const Json& l) {
            const Json& p = l["pinch"];
            if (!p.is_object()) Bad("'pinch' must be an object {\"at\": [u, v], \"scale\": 2, \"seconds\": 0.5}");
            // ParseLine checks only the keys of the line itself, so the keys inside this object
            // have to be checked here.
            for (auto it = p.begin(); it != p.end(); ++it)
                if (it.key() != "at" && it.key() != "scale" && it.key() != "seconds") Bad("unknown field '" + it.key() + "' for 'pinch'");
            if (!p.contains("at") || !p.contains("scale")) Bad("'pinch' needs \"at\" and \"scale\"");
            Point(p["at"], "'pinch.at'");
            Positive(p["scale"], "'pinch.scale'");
            if (p.contains("seconds")) Positive(p["seconds"], "'pinch.seconds'");
        },
        [this](const Json& l) {
            const Json& p = l["pinch"];
            const Vector2 centre = ScreenPoint(p["at"]);
            const Vector2 size = ScreenSize();
            // Two fingers side by side, a fifth of the short side apart, spread to scale x that.
            const float startHalf = 0.1f * std::min(size.x, size.y);
            // On a 1000 x 500 screen startHalf is 50, so the fingers start 100 pixels apart; scale
            // 2 gives endHalf 100 and ends them 200 apart. A scale below 1 brings them together.
            const float endHalf = startHalf * p["scale"].get<float>();
            const double seconds = p.value("seconds", DefaultPinchSeconds);
            const int steps = std::max(1, int(std::lround(seconds / world_.FixedDeltaTime())));
            Input& input = GetInput();
            // The two fingers need different ids to be told apart as separate pointers.
            const int a = options_.touchId, b = options_.touchId + 1;
            // Both presses are queued before the first frame, so the gesture starts with two
            // fingers down and not with a one-finger drag. The moves and releases are paired in
            // the same way.
            input.QueuePointer({PointerEvent::Kind::Down, a, centre - Vector2{startHalf, 0}});
            input.QueuePointer({PointerEvent::Kind::Down, b, centre + Vector2{startHalf, 0}});
            Frame();
            float half = startHalf;
            for (int i = 1; i <= steps; ++i) {
                half = startHalf + (endHalf - startHalf) * float(i) / float(steps);
                input.QueuePointer({PointerEvent::Kind::Move, a, centre - Vector2{half, 0}});
                input.QueuePointer({PointerEvent::Kind::Move, b, centre + Vector2{half, 0}});
                Frame();
            }
            // `half` still holds the distance of the last move, so the fingers lift where they
            // stopped.
            input.QueuePointer({PointerEvent::Kind::Up, a, centre - Vector2{half, 0}});
            input.QueuePointer({PointerEvent::Kind::Up, b, centre + Vector2{half, 0}});
            Frame();
        });

    AddCommand("key", {}, [](const Json& l) { Key(l["key"], "'key'"); },
               [this](const Json& l) {
                   const KeyCode key = Key(l["key"], "'key'");
                   // The press and the release go into different frames, so there is one frame in
                   // which the key is down.
                   GetInput().QueueKey(key, true);
                   Frame();
                   GetInput().QueueKey(key, false);
                   Frame();
               });

    // Any finite number passes, negative ones included. No frame passes here, so the game gets to
    // act on the new time only in a later step.
    AddCommand("advance_clock", {}, [](const Json& l) { Number(l["advance_clock"], "'advance_clock'"); },
               [](const Json& l) { WallClock::Advance(TimeSpan::FromSeconds(l["advance_clock"].get<double>())); });

    AddCommand(
        "until", {"timeout"},
        [](const Json& l) {
            const Json& u = l["until"];
            // Exactly one entry is required, because the code below and Until read the condition
            // from u.begin() alone.
            if (!u.is_object() || u.size() != 1) Bad("'until' must be an object with one of screen, object, text, scene");
            const std::string kind = u.begin().key();
            if (std::find(std::begin(UntilKinds), std::end(UntilKinds), kind) == std::end(UntilKinds))
                Bad("'until' cannot wait for '" + kind + "' (screen, object, text or scene)");
            NonEmptyString(u.begin().value(), "'until." + kind + "'");
            if (l.contains("timeout")) Positive(l["timeout"], "'timeout'");
        },
        [this](const Json& l) { Until(l); });

    AddCommand("screenshot", {}, [](const Json& l) { NonEmptyString(l["screenshot"], "'screenshot'"); },
               [this](const Json& l) {
                   auto& presenter = world_.System<Presenter>();
                   // With no target to read from, the step fails here with a clear reason before
                   // the presenter is asked for a picture.
                   if (presenter.Target() == Presenter::TargetKind::None) Fail("nothing is drawn: no window or offscreen target");
                   const auto path = OutputPath(l["screenshot"].get<std::string>());
                   try {
                       presenter.Screenshot(path);
                   } catch (const std::exception& e) {
                       Fail(e.what());
                   }
                   Log::Info("Script", "Screenshot written to {}", std::filesystem::absolute(path).lexically_normal().string());
               });

    AddCommand("dump", {}, [](const Json& l) { NonEmptyString(l["dump"], "'dump'"); },
               [this](const Json& l) { Dump(OutputPath(l["dump"].get<std::string>())); });

    // Has no validator, which ParseLine allows for, and does not look at the value: the key alone
    // ends the run. Later lines are not played.
    AddCommand("quit", {}, nullptr, [this](const Json&) { quit_ = true; });

    // Raw input, as recordings write it: queued for the next frame.
    AddCommand(
        "pointer", {"id", "at"},
        [](const Json& l) {
            if (!l["pointer"].is_string() || !PointerKind(l["pointer"].get<std::string>()))
                Bad("'pointer' must be \"down\", \"move\", \"up\" or \"cancel\"");
            if (l.contains("id") && !l["id"].is_number_integer()) Bad("'id' must be a whole number");
            if (!l.contains("at")) Bad("'pointer' needs \"at\"");
            Point(l["at"], "'at'");
        },
        [this](const Json& l) {
            // The validator has already made sure that the kind is known, so the optional is read
            // without a test. A missing id means 0. As no frame passes, several raw lines in a row
            // reach the game in the same frame.
            GetInput().QueuePointer({*PointerKind(l["pointer"].get<std::string>()), l.value("id", 0), ScreenPoint(l["at"])});
        });
    AddCommand("key_down", {}, [](const Json& l) { Key(l["key_down"], "'key_down'"); },
               [this](const Json& l) { GetInput().QueueKey(Key(l["key_down"], ""), true); });
    AddCommand("key_up", {}, [](const Json& l) { Key(l["key_up"], "'key_up'"); },
               [this](const Json& l) { GetInput().QueueKey(Key(l["key_up"], ""), false); });
    AddCommand(
        "wheel", {"at"},
        [](const Json& l) {
            Number(l["wheel"], "'wheel'");
            if (l.contains("at")) Point(l["at"], "'at'");
        },
        [this](const Json& l) {
            // Without "at" the wheel turns at the middle of the screen.
            const Vector2 at = l.contains("at") ? ScreenPoint(l["at"]) : ScreenSize() * 0.5f;
            GetInput().QueueWheel(l["wheel"].get<float>(), at);
        });
    // monkey, load_scene, memory: for long unattended runs.
    SoakCommands::Add(*this);
}

// Tests the condition, then the timeout, then steps a frame. A condition that already holds costs
// no frame, and one that comes true on the very last frame still counts as met.
void ScriptRunner::Until(const Json& l) {
    const Json& u = l["until"];
    const std::string kind = u.begin().key();
    const std::string want = u.begin().value().get<std::string>();
    const double timeout = l.value("timeout", DefaultTimeout);
    std::string last;  // what was there instead, for the failure message
    auto holds = [&]() -> bool {
        if (kind == "screen") {
            // Asked again on each test, so a timeout message names the screen showing at the end
            // and not the one from the start.
            auto screen = world_.System<ScriptProbes>().CurrentScreen();
            last = screen ? "the current screen is '" + *screen + "'" : "the game installed no screen probe";
            return screen && *screen == want;
        }
        if (kind == "scene") {
            Scene* s = world_.Scenes().GetSceneByName(want);
            // A scene that is known by name but not yet loaded does not satisfy the wait.
            return s && s->IsLoaded();
        }
        // Targets are collected afresh on each test, since objects can appear or change between
        // frames. Text needs an exact, drawn match; "object" needs a visible path match, and
        // "interactable" also needs the flag.
        const auto targets = Targets();
        for (const ScriptTarget& t : targets)
            if (kind == "text" ? t.drawn && t.text == want
                               : PathEndsWith(t.path, want) && Visible(t, targets) && (kind == "object" || t.interactable))
                return true;
        return false;
    };
    const double start = world_.GetTimeState().unscaledTime;
    while (!holds()) {
        // The same tolerance as in WaitSeconds: at 1/60 s a frame, a timeout of 1.5 s ends after
        // 90 frames instead of running one more because of rounding.
        if (world_.GetTimeState().unscaledTime - start >= timeout - 1e-9) {
            std::string message = "timed out after " + fmt::format("{:g}", timeout) + " s waiting for " + kind + " '" + want + "'";
            if (!last.empty()) message += " (" + last + ")";
            Fail(message);
        }
        Frame();
    }
}

void ScriptRunner::Dump(const std::filesystem::path& path) {
    Json objects = Json::array();
    const auto targets = Targets();
    for (const ScriptTarget& t : targets) {
        // Uses the same visibility rule as 'tap', so the dump lists the objects that 'tap' can
        // find by path, including those it would refuse as not interactable.
        if (!Visible(t, targets)) continue;
        Json o{{"path", t.path}, {"rect", {t.rect.x, t.rect.y, t.rect.width, t.rect.height}}, {"interactable", t.interactable}};
        if (!t.drawn) o["hit_area"] = true;  // transparent itself, visible through its children
        if (!t.text.empty()) o["text"] = t.text;
        objects.push_back(std::move(o));
    }
    const Vector2 size = ScreenSize();
    Json dump{{"frame", world_.GetTimeState().frameCount}, {"screen", {size.x, size.y}}, {"objects", std::move(objects)}};
    // The key is left out when no probe is installed, so a reader can tell that from a screen with
    // an empty name.
    if (auto screen = world_.System<ScriptProbes>().CurrentScreen()) dump["current_screen"] = *screen;
    // The error code keeps create_directories from throwing, and its value is not read: if the
    // folder is missing, opening the file fails and the test below reports it.
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out << dump.dump(2) << '\n';
    // A failed open leaves the stream in a failed state and the write does nothing, so this one
    // test covers both opening and writing.
    if (!out) Fail("cannot write the dump " + path.string());
    Log::Info("Script", "UI dump written to {}", std::filesystem::absolute(path).lexically_normal().string());
}

}  // namespace engine
