/*
 * Adds the monkey, load_scene and memory commands to a ScriptRunner, each as a check of the JSON
 * line and a function that carries it out. The checks throw on a bad line, and the run functions
 * read the fields without checking them again, so a line must pass its check first. Running goes
 * through the runner, which takes the input, advances the frames and reports failures with Fail.
 * Monkey lines share one counter of fruitless actions; the other two commands keep nothing between
 * lines.
 */
#include "engine/script/SoakCommands.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/core/AsyncOperation.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/present/Presenter.h"
#include "engine/scene/SceneManager.h"
#include "engine/script/ProcessMemory.h"
#include "engine/script/RandomInput.h"
#include "engine/script/ScriptRunner.h"
#include "engine/script/Trace.h"

namespace engine {

namespace {

using Json = ScriptRunner::Json;

[[noreturn]] void Bad(const std::string& message) { throw std::invalid_argument(message); }

// A chance of "chances" (an object of back, point and drag, each in 0..1).
double Chance(const Json& line, const char* kind, double fallback) {
    if (!line.contains("chances")) return fallback;
    const Json& chances = line["chances"];
    if (!chances.is_object()) Bad("'chances' must be an object of back, point and drag");
    // The whole object is checked on each call, whichever kind is asked for, so a misspelt key is
    // rejected instead of silently leaving the default in use.
    for (auto it = chances.begin(); it != chances.end(); ++it)
        if (it.key() != "back" && it.key() != "point" && it.key() != "drag") Bad("unknown chance '" + it.key() + "' (back, point or drag)");
    if (!chances.contains(kind)) return fallback;
    const Json& v = chances[kind];
    // isfinite is needed besides the bounds, because NaN is neither below 0 nor above 1.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 || v.get<double>() > 1)
        Bad(std::string("chance '") + kind + "' must be in 0..1");
    return v.get<double>();
}

// Move events between Down and Up. With one frame for each event, a drag takes 10 frames before
// the pause.
constexpr int DragFrames = 8;
constexpr double DefaultLoadTimeout = 30.0;

void Perform(ScriptRunner& runner, const RandomInput::Action& action) {
    Input& input = runner.GetInput();
    switch (action.kind) {
        case RandomInput::Action::Kind::Back:
            // Press and release go into separate frames, so that the game runs a frame with the
            // key held.
            input.QueueKey(KeyCode::Escape, true);
            runner.Frame();
            input.QueueKey(KeyCode::Escape, false);
            runner.Frame();
            break;
        case RandomInput::Action::Kind::TapTarget:
        case RandomInput::Action::Kind::TapPoint: runner.TapAt(action.from); break;
        case RandomInput::Action::Kind::Drag: {
            input.QueuePointer({PointerEvent::Kind::Down, 0, action.from});
            runner.Frame();
            for (int i = 1; i <= DragFrames; ++i) {
                // The cast keeps the fraction: i = 4 gives 0.5, halfway, and i = 8 gives 1, so the
                // pointer has reached the end before Up is queued there.
                input.QueuePointer({PointerEvent::Kind::Move, 0, Vector2::LerpUnclamped(action.from, action.to, float(i) / DragFrames)});
                runner.Frame();
            }
            input.QueuePointer({PointerEvent::Kind::Up, 0, action.to});
            runner.Frame();
            break;
        }
    }
    runner.Frames(action.pauseFrames);
}

// A player with nothing to tap for this many actions in a row is stuck: the
// trace says so, with what was on screen, for the soak to report.
constexpr int StuckActions = 100;

void RecordStuck(Trace& trace, const std::vector<ScriptTarget>& targets) {
    Json visible = Json::array();
    for (const ScriptTarget& t : targets) {
        // Stops at 40 entries, which bounds the size of the trace line. An entry reads like
        // StartScreen/Play "Play".
        if (visible.size() == 40) break;
        visible.push_back(t.text.empty() ? t.path : t.path + " \"" + t.text + "\"");
    }
    trace.Record("monkey_stuck", {{"actions", StuckActions}, {"visible", visible}});
}

// Carried from one monkey line to the next: a soak plays many short ones.
struct MonkeyState {
    int untappable = 0;  // actions in a row with nothing to tap
};

void Monkey(ScriptRunner& runner, MonkeyState& state, const Json& line) {
    RandomInput::Options options;
    options.back = Chance(line, "back", options.back);
    options.point = Chance(line, "point", options.point);
    options.drag = Chance(line, "drag", options.drag);
    if (line.contains("spare")) options.spare = line["spare"].get<std::vector<std::string>>();
    RandomInput random(line.value("seed", 1u), options);
    Trace& trace = runner.GetWorld().System<Trace>();
    Presenter& presenter = runner.GetWorld().System<Presenter>();
    const int steps = line["monkey"].get<int>();
    for (int i = 0; i < steps; ++i) {
        // Targets are read afresh for each action, since the one before may have changed the
        // screen.
        const std::vector<ScriptTarget> targets = runner.Targets();
        const RandomInput::Action action = random.Next(targets, runner.ScreenSize());
        state.untappable = action.tappable == 0 ? state.untappable + 1 : 0;
        // Testing for equality gives one entry per streak, however long it lasts. The count
        // carries over: 60 fruitless actions on one line and 40 on the next reach 100. An action
        // with something tappable sets it back to 0.
        if (state.untappable == StuckActions) RecordStuck(trace, targets);
        // Recorded before it is performed, so that the trace already holds the action if it brings
        // the game down.
        if (trace.IsRecording()) {
            Json fields = {{"action", RandomInput::KindName(action.kind)}};
            if (!action.target.empty()) fields["target"] = action.target;
            if (action.kind != RandomInput::Action::Kind::Back) fields["at"] = {std::lround(action.from.x), std::lround(action.from.y)};
            trace.Record("monkey", fields);
        }
        Perform(runner, action);
        // What the player would see before the next move: drawn, so the soak covers rendering
        // too (an offscreen target draws only when asked).
        if (presenter.Target() != Presenter::TargetKind::None) presenter.Render();
    }
}

void LoadScene(ScriptRunner& runner, const Json& line) {
    const std::string name = line["load_scene"].get<std::string>();
    SceneManager& scenes = runner.GetWorld().Scenes();
    if (scenes.GetBuildList().IndexOf(name) < 0) runner.Fail("scene '" + name + "' is not in the build list");
    const double timeout = line.value("timeout", DefaultLoadTimeout);
    const std::shared_ptr<AsyncOperation> load = scenes.LoadSceneAsync(name, LoadSceneMode::Single);
    World& world = runner.GetWorld();
    // The timeout counts unscaled time, so slowing or stopping the game's own time does not
    // stretch it.
    const double start = world.GetTimeState().unscaledTime;
    while (!load->IsDone()) {
        // Relies on Fail not returning, or the loop would go on past the timeout.
        if (world.GetTimeState().unscaledTime - start >= timeout) runner.Fail("scene '" + name + "' did not load within the timeout");
        runner.Frame();
    }
    if (load->Failed()) runner.Fail("scene '" + name + "' failed to load: " + load->Error());
}

void Memory(ScriptRunner& runner, const Json& line) {
    const auto memory = ProcessMemory::Read();
    // Fail must not return here either: memory is dereferenced right after.
    if (!memory) runner.Fail("this process's memory cannot be read here");
    runner.GetWorld().System<Trace>().Record(
        "memory", {{"memory", line["memory"]}, {"rss_kb", memory->residentKb}, {"peak_kb", memory->peakKb}, {"anon_kb", memory->anonymousKb}});
}

}  // namespace

void SoakCommands::Add(ScriptRunner& runner) {
    // Shared with the command's function, so the count outlives this call and lasts from one
    // monkey line to the next.
    auto monkey = std::make_shared<MonkeyState>();
    runner.AddCommand(
        "monkey", {"seed", "chances", "spare"},
        [](const Json& l) {
            // Compared as 64 bits, so 5000000000 is refused here rather than cut down when Monkey
            // reads the count as an int.
            if (!l["monkey"].is_number_integer() || l["monkey"].get<int64_t>() < 0 || l["monkey"].get<int64_t>() > 1000000)
                Bad("'monkey' must be a number of actions in 0..1000000");
            // Monkey reads the seed as an unsigned int, so larger values are refused rather than
            // wrapped.
            if (l.contains("seed") && (!l["seed"].is_number_unsigned() || l["seed"].get<uint64_t>() > UINT32_MAX))
                Bad("'seed' must be an integer in 0..4294967295");
            const double sum = Chance(l, "back", 0) + Chance(l, "point", 0) + Chance(l, "drag", 0);
            if (sum > 1) Bad("the chances of back, point and drag add up to more than 1");
            if (l.contains("spare") && (!l["spare"].is_array() || !std::all_of(l["spare"].begin(), l["spare"].end(), [](const Json& s) { return s.is_string(); })))
                Bad("'spare' must be a list of path endings");
        },
        [&runner, monkey](const Json& l) { Monkey(runner, *monkey, l); });
    runner.AddCommand(
        "load_scene", {"timeout"},
        [](const Json& l) {
            if (!l["load_scene"].is_string() || l["load_scene"].get<std::string>().empty()) Bad("'load_scene' must name a scene");
            // Written as !(x > 0) so that NaN is refused too.
            if (l.contains("timeout") && (!l["timeout"].is_number() || !(l["timeout"].get<double>() > 0)))
                Bad("'timeout' must be a number of seconds greater than 0");
        },
        [&runner](const Json& l) { LoadScene(runner, l); });
    runner.AddCommand(
        "memory", {},
        [](const Json& l) {
            if (!l["memory"].is_string()) Bad("'memory' must be a label");
        },
        [&runner](const Json& l) { Memory(runner, l); });
}

}  // namespace engine
