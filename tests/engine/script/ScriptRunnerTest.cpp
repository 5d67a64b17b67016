// The scripted player: parsing with line numbers, every command through the
// same input queue the desktop player feeds, failures and the trace.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/present/Presenter.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/script/ScriptProbes.h"
#include "engine/script/ScriptRunner.h"
#include "engine/script/Trace.h"
#include "engine/time/WallClock.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using Status = ScriptRunner::Result::Status;

// Appends to the list and leaves what is already there, since other sources fill it too. The
// targets are copied out at each call, so a test can change them while a script runs.
struct FakeTargets : IScriptTargetSource {
    std::vector<ScriptTarget> targets;
    void CollectTargets(std::vector<ScriptTarget>& out) override { out.insert(out.end(), targets.begin(), targets.end()); }
};

// Returns whatever the test last put in screen, so the current screen can change in the middle of
// a wait.
struct FakeScreens : IScriptProbe {
    std::string screen;
    std::string CurrentScreen() const override { return screen; }
};

// What reached the game, with the frame it was delivered in.
struct Delivered {
    uint64_t frame;
    PointerEvent event;
};

// Plays scripts against a bare world on a 200 x 100 screen and keeps the pointer events and key
// presses that the game receives. The tests judge a command by what arrives through Input and in
// which frame, not by what the runner says it sent.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(200, 100);
        world.System<ScriptProbes>().AddSource(&fake);
        // Keeps the trace entries in memory, where EntriesOfType finds them without a file.
        world.System<Trace>().SetCapture(true);
        world.System<Input>().PointerRaised.Subscribe(
            [this](const PointerEvent& e) { delivered.push_back({world.GetTimeState().frameCount, e}); });
        world.System<Input>().KeyPressed.Subscribe([this](KeyCode k) { keys.push_back(k); });
    }
    // The world holds a plain pointer to fake, which is declared after it and so destroyed first;
    // the pointer must be taken out before that.
    void TearDown() override { world.System<ScriptProbes>().RemoveSource(&fake); }

    // Parses the whole text before the first command runs, so a bad line throws ScriptError and no
    // frame passes. Each call makes a new runner but the world goes on: frame counts, delivered
    // events and keys carry over from one call to the next, which is why tests count from a stored
    // Frame() or clear delivered.
    ScriptRunner::Result Play(const std::string& text) {
        ScriptRunner::Options options;
        options.outputDir = temp.Path();
        ScriptRunner runner(world, options);
        auto lines = runner.Parse(text, "test.jsonl");
        return runner.Run(lines, [this] {
            world.Tick();
            return true;
        });
    }
    uint64_t Frame() { return world.GetTimeState().frameCount; }

    testing_support::TempFolder temp;
    World world;
    FakeTargets fake;
    std::vector<Delivered> delivered;
    std::vector<KeyCode> keys;
};

TEST_F(ScriptRunnerTest, BadLinesAreRejectedBeforeAnythingRunsNamingTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"{\"wait\": 1}\n{\"wait\": ", "test.jsonl line 2: not valid JSON"},
        {"\n# a comment\n{\"tapp\": \"X\"}", "test.jsonl line 3: unknown command 'tapp'"},
        {"[1, 2]", "line 1: a line must be a JSON object"},
        {"{\"wait\": -1}", "line 1: 'wait' must not be negative"},
        {"{\"frames\": 1.5}", "'frames' must be a whole number"},
        {"{\"tap\": \"\"}", "'tap' must be a non-empty string"},
        {"{\"tap_at\": [0.5]}", "'tap_at' must be a point"},
        {"{\"tap_at\": [0.5, 1.2]}", "must lie within 0..1"},
        {"{\"drag\": [[0.5, 0.5]]}", "at least two points"},
        {"{\"drag\": [[0,0],[1,1]], \"secs\": 1}", "unknown field 'secs' for 'drag'"},
        {"{\"pinch\": {\"at\": [0.5, 0.5]}}", "needs \"at\" and \"scale\""},
        {"{\"key\": \"Escap\"}", "unknown key 'Escap'"},
        {"{\"until\": {\"widget\": \"X\"}}", "cannot wait for 'widget'"},
        {"{\"until\": {\"screen\": \"X\"}, \"timeout\": 0}", "'timeout' must be greater than 0"},
        {"{\"wait\": 1, \"frames\": 2}", "one command a line"},
        {"{\"pointer\": \"press\", \"at\": [0, 0]}", "'pointer' must be"},
    };
    ScriptRunner runner(world, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            runner.Parse(c.text, "test.jsonl");
            // Reached only when Parse accepts the text.
            ADD_FAILURE() << "no error";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A file that cannot be found raises the same exception type as a bad line, so callers need
    // one handler.
    EXPECT_THROW(runner.Load(temp.Path() / "missing.jsonl"), ScriptError);
}

TEST_F(ScriptRunnerTest, WaitAndFramesStepTheFixedFrame) {
    const uint64_t start = Frame();
    EXPECT_EQ(Play("{\"wait\": 1.5}\n{\"frames\": 10}\n{\"wait\": 0}").status, Status::Completed);
    // 1.5 s at 60 frames a second make 90 frames, plus 10; a wait of 0 adds none.
    EXPECT_EQ(Frame() - start, 100u);
}

TEST_F(ScriptRunnerTest, TapPressesThePathsCentreInOneFrameAndReleasesInTheNext) {
    // Both paths end in Play, and only the second in StartScreen/Play. Its centre is 20 + 60 / 2 =
    // 50 across and 40 + 20 / 2 = 50 down.
    fake.targets = {{"Canvas/Other/Play", {0, 0, 10, 10}, "", true}, {"Canvas/StartScreen/Play", {20, 40, 60, 20}, "", true}};
    ASSERT_EQ(Play("{\"tap\": \"StartScreen/Play\"}").status, Status::Completed);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].event.kind, PointerEvent::Kind::Down);
    EXPECT_EQ(delivered[0].event.position, (Vector2{50, 50}));
    EXPECT_EQ(delivered[1].event.kind, PointerEvent::Kind::Up);
    // Press and release must not share a frame: the game sees the pointer held for one frame, as
    // with a real tap.
    EXPECT_EQ(delivered[1].frame, delivered[0].frame + 1);
}

TEST_F(ScriptRunnerTest, TapFailsOnMissingOrInertObjectsWithExitCode3) {
    // The title is visible and has a text but takes no taps, so it serves both kinds of failure:
    // not found and found but inert.
    fake.targets = {{"Canvas/Screen/Title", {0, 0, 10, 10}, "Hello", false}};
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"{\"frames\": 1}\n{\"tap\": \"Screen/Play\"}", 2, "line 2: no visible object whose path ends with 'Screen/Play'"},
        {"{\"tap\": \"Screen/Title\"}", 1, "is visible but not interactable"},
        {"{\"tap\": \"creen/Title\"}", 1, "no visible object"},  // whole names only
        {"{\"tap_text\": \"Bye\"}", 1, "no visible element with the text 'Bye'"},
        {"{\"tap_text\": \"Hello\"}", 1, "neither it nor a parent is interactable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        auto result = Play(c.script);
        EXPECT_EQ(result.status, Status::Failed);
        EXPECT_EQ(result.ExitCode(), 3);
        // The line of the command that failed, counted from 1, not the number of commands run.
        EXPECT_EQ(result.line, c.line);
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
    }
    // Holds over all cases together: a tap that fails must not have queued a press first.
    EXPECT_TRUE(delivered.empty());
}

TEST_F(ScriptRunnerTest, TapTextTapsTheLabelsInteractableParent) {
    // The label and both of its ancestors overlap, and both ancestors are interactable. The tap
    // must go to the button at (100 + 20, 0 + 10), not to the label's own centre or to the menu.
    fake.targets = {{"Canvas/Menu", {0, 0, 200, 100}, "", true},
                    {"Canvas/Menu/Play", {100, 0, 40, 20}, "", true},
                    {"Canvas/Menu/Play/Label", {105, 5, 10, 10}, "Play", false}};
    ASSERT_EQ(Play("{\"tap_text\": \"Play\"}").status, Status::Completed);
    ASSERT_FALSE(delivered.empty());
    EXPECT_EQ(delivered[0].event.position, (Vector2{120, 10}));  // the button, the nearest parent

    // A disabled button's label is not tapped through to the scroll view around it.
    fake.targets = {{"Canvas/Scroll", {0, 0, 200, 100}, "", true, true},
                    {"Canvas/Scroll/Locked", {100, 0, 40, 20}, "", false, true},
                    {"Canvas/Scroll/Locked/Label", {105, 5, 10, 10}, "Locked", false, false}};
    // The way up leads from Label over Locked to Scroll. Locked has the fifth value set but is not
    // interactable, so the search ends there, although Scroll above it would take a tap.
    auto result = Play("{\"tap_text\": \"Locked\"}");
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_NE(result.message.find("neither it nor a parent is interactable"), std::string::npos) << result.message;
}

TEST_F(ScriptRunnerTest, TapAtDragAndPinchUseNormalisedTopLeftPoints) {
    ASSERT_EQ(Play("{\"tap_at\": [0.25, 0.8]}").status, Status::Completed);
    // 0.25 of 200 and 0.8 of 100. Pointer positions count from the top as the script does, so y is
    // not flipped.
    EXPECT_EQ(delivered[0].event.position, (Vector2{50, 80}));
    // The checks that follow index from 0 and would otherwise see the events of the tap.
    delivered.clear();

    // 0.1 s at 1/60: down, 6 moves, up, one frame each.
    const uint64_t start = Frame();
    ASSERT_EQ(Play("{\"drag\": [[0.5, 0.8], [0.5, 0.2]], \"seconds\": 0.1}").status, Status::Completed);
    EXPECT_EQ(Frame() - start, 8u);
    ASSERT_EQ(delivered.size(), 8u);
    EXPECT_EQ(delivered.front().event.kind, PointerEvent::Kind::Down);
    EXPECT_EQ(delivered.front().event.position, (Vector2{100, 80}));
    // Entry 0 is the press, so entry 3 is the third of six moves. At 10 pixels a move, y has gone
    // from 80 to 50.
    EXPECT_NEAR(delivered[3].event.position.y, 50, 1e-3);  // half-way after half the moves
    EXPECT_EQ(delivered.back().event.kind, PointerEvent::Kind::Up);
    EXPECT_EQ(delivered.back().event.position, (Vector2{100, 20}));
    delivered.clear();

    ASSERT_EQ(Play("{\"pinch\": {\"at\": [0.5, 0.5], \"scale\": 2, \"seconds\": 0.1}}").status, Status::Completed);
    auto& input = world.System<Input>();
    std::vector<Vector2> downs, ups;
    for (auto& d : delivered) {
        if (d.event.kind == PointerEvent::Kind::Down) downs.push_back(d.event.position);
        if (d.event.kind == PointerEvent::Kind::Up) ups.push_back(d.event.position);
    }
    ASSERT_EQ(downs.size(), 2u);
    ASSERT_EQ(ups.size(), 2u);
    // The ratio of the distances is checked, not the finger positions, because the script gives
    // only the centre and the scale; how far apart the fingers start is left to the runner.
    EXPECT_NEAR(Vector2::Distance(ups[0], ups[1]) / Vector2::Distance(downs[0], downs[1]), 2.0, 1e-4);
    EXPECT_EQ((downs[0] + downs[1]) * 0.5f, (Vector2{100, 50}));
    EXPECT_EQ(input.TouchCount(), 2);  // both fingers seen ending in the last frame
}

TEST_F(ScriptRunnerTest, KeyPressesAndReleasesAndTheClockMoves) {
    // Frozen, so that only advance_clock moves the time: 86400 s lead exactly from 1 January to 2
    // January.
    WallClock::Freeze(DateTime::FromCivil(2026, 1, 1));
    ASSERT_EQ(Play("{\"key\": \"Alpha2\"}\n{\"advance_clock\": 86400}").status, Status::Completed);
    EXPECT_EQ(keys, std::vector<KeyCode>{KeyCode::Alpha2});
    // The key command releases as well: nothing is held once the script is through.
    EXPECT_FALSE(world.System<Input>().GetKey(KeyCode::Alpha2));
    EXPECT_EQ(WallClock::UtcNow(), DateTime::FromCivil(2026, 1, 2));
    // The clock is static and outlives this world, so it is put back for the tests that follow.
    WallClock::Reset();
}

TEST_F(ScriptRunnerTest, UntilWaitsForScreensObjectsTextsAndScenes) {
    FakeScreens screens;
    world.System<ScriptProbes>().SetScreenProbe(&screens);
    // Changes the screen and the targets together in one chosen frame, from inside the Update
    // phase, as a game would while the script is waiting.
    struct Flipper : IFrameSystem {
        FakeScreens* screens;
        FakeTargets* targets;
        uint64_t at;
        void OnFrame(FramePhase) override {
            if (World::Current()->GetTimeState().frameCount == at) {
                screens->screen = "StartScreen";
                targets->targets = {{"Canvas/Header/Level", {0, 0, 1, 1}, "Level 2", false}};
            }
        }
    } flipper;
    flipper.screens = &screens;
    flipper.targets = &fake;
    // 30 frames are 0.5 s, well within the 1 s that the first wait allows.
    flipper.at = Frame() + 30;
    world.RunInPhase(FramePhase::Update, &flipper);
    world.Scenes().CreateScene("Main");
    auto result = Play(
        "{\"until\": {\"screen\": \"StartScreen\"}, \"timeout\": 1}\n"
        "{\"until\": {\"object\": \"Header/Level\"}}\n{\"until\": {\"text\": \"Level 2\"}}\n{\"until\": {\"scene\": \"Main\"}}");
    EXPECT_EQ(result.status, Status::Completed) << result.message;
    // Only the first wait takes time. The other three find their condition already met and must
    // not use up a frame, so the script ends in the very frame of the change.
    EXPECT_EQ(Frame(), flipper.at);

    result = Play("{\"until\": {\"screen\": \"Settings\"}, \"timeout\": 0.5}");
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_EQ(result.ExitCode(), 3);
    // The message names what was awaited and what is there instead, so a failed run can be
    // understood from this one line.
    EXPECT_EQ(result.message, "line 1: timed out after 0.5 s waiting for screen 'Settings' (the current screen is 'StartScreen')");
    // A timeout of 0.5 s is counted in game frames: 30 at 60 a second.
    EXPECT_EQ(Frame(), flipper.at + 30);
    // Flipper and the screens are locals that the world knows by pointer, so both are taken out
    // before the test returns.
    world.RemoveFromPhases(&flipper);
    world.System<ScriptProbes>().ClearScreenProbe(&screens);
    // Without a probe the wait fails as well, but the message gives the missing probe as the
    // reason and not the screen.
    EXPECT_NE(Play("{\"until\": {\"screen\": \"X\"}, \"timeout\": 0.1}").message.find("no screen probe"), std::string::npos);
}

TEST_F(ScriptRunnerTest, UntilInteractableWaitsPastAButtonThatOnlyShows) {
    // A choice button fading in (or out) is visible before it takes taps.
    struct Enabler : IFrameSystem {
        FakeTargets* targets;
        uint64_t at;
        void OnFrame(FramePhase) override {
            // Set anew in each Update: false up to the chosen frame and true from then on. It
            // writes to the first target, so fake.targets has to be filled before the system is
            // registered.
            targets->targets[0].interactable = World::Current()->GetTimeState().frameCount >= at;
        }
    } enabler;
    fake.targets = {{"Canvas/Row/Option1", {0, 0, 1, 1}, "", false, true}};
    enabler.targets = &fake;
    enabler.at = Frame() + 20;
    world.RunInPhase(FramePhase::Update, &enabler);
    auto result = Play("{\"until\": {\"object\": \"Row/Option1\"}}");
    EXPECT_EQ(result.status, Status::Completed) << result.message;
    // The button shows from the start, so waiting for the object ends before the 20 frames are
    // over.
    EXPECT_LT(Frame(), enabler.at);
    result = Play("{\"until\": {\"interactable\": \"Row/Option1\"}}");
    EXPECT_EQ(result.status, Status::Completed) << result.message;
    // The second wait ends in the frame in which the flag turns, with no frame of delay.
    EXPECT_EQ(Frame(), enabler.at);
    world.RemoveFromPhases(&enabler);
}

TEST_F(ScriptRunnerTest, QuitStopsTheScript) {
    const uint64_t start = Frame();
    auto result = Play("{\"frames\": 2}\n{\"quit\": true}\n{\"frames\": 50}");
    EXPECT_EQ(result.status, Status::Quit);
    EXPECT_EQ(result.ExitCode(), 0);
    // Two frames and not 52: the line after quit is not run.
    EXPECT_EQ(Frame() - start, 2u);
}

TEST_F(ScriptRunnerTest, AClosingPlayerInterruptsWithoutFailing) {
    ScriptRunner runner(world, {});
    int frames = 0;
    // The callback stands for a player whose window closes: it returns true twice and false at the
    // third call, in the middle of the ten frames. The world is not ticked here, as only the
    // runner's answer matters.
    auto result = runner.Run(runner.Parse("{\"frames\": 10}", "t"), [&] { return ++frames < 3; });
    EXPECT_EQ(result.status, Status::Interrupted);
    EXPECT_EQ(result.ExitCode(), 0);
}

TEST_F(ScriptRunnerTest, ScreenshotAndDumpWriteIntoTheOutputFolder) {
    // The fixture has no picture of its own; the screenshot needs a surface to read from.
    world.System<Presenter>().CreateOffscreen(200, 100);
    fake.targets = {{"Canvas/Play", {10, 20, 30, 40}, "Go", true}};
    // Both names are relative to outputDir, and the folder shots is made on the way.
    ASSERT_EQ(Play("{\"screenshot\": \"shots/a.png\"}\n{\"dump\": \"ui.json\"}").status, Status::Completed);
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "shots/a.png"));
    std::ifstream in(temp.Path() / "ui.json");
    auto dump = nlohmann::json::parse(in);
    // Sizes are written as [width, height] and rectangles as [x, y, width, height], in pixels and
    // not in the 0..1 range that commands use.
    EXPECT_EQ(dump["screen"], nlohmann::json({200, 100}));
    ASSERT_EQ(dump["objects"].size(), 1u);
    EXPECT_EQ(dump["objects"][0]["path"], "Canvas/Play");
    EXPECT_EQ(dump["objects"][0]["rect"], nlohmann::json({10, 20, 30, 40}));
    EXPECT_EQ(dump["objects"][0]["text"], "Go");
    EXPECT_EQ(dump["objects"][0]["interactable"], true);
}

TEST_F(ScriptRunnerTest, RawInputLinesQueueForTheNextFrame) {
    // Pointer, key and wheel lines only queue; a frames line is what delivers them. The first
    // three therefore arrive together in one frame and the two releases together in the next.
    auto result = Play(
        "{\"pointer\": \"down\", \"id\": -1, \"at\": [0.5, 0.5]}\n{\"key_down\": \"Escape\"}\n"
        "{\"wheel\": 2}\n{\"frames\": 1}\n{\"pointer\": \"up\", \"id\": -1, \"at\": [0.5, 0.5]}\n{\"key_up\": \"Escape\"}\n{\"frames\": 1}");
    ASSERT_EQ(result.status, Status::Completed);
    ASSERT_EQ(delivered.size(), 2u);
    // The id -1 in a script is the left mouse button, while touches count from 0.
    EXPECT_EQ(delivered[0].event.pointerId, Input::MouseLeft);
    EXPECT_EQ(delivered[1].frame, delivered[0].frame + 1);
    EXPECT_EQ(keys, std::vector<KeyCode>{KeyCode::Escape});
    // The script ends right after the frame that delivered the release, so GetKeyUp still reports
    // it.
    EXPECT_TRUE(world.System<Input>().GetKeyUp(KeyCode::Escape));
}

TEST_F(ScriptRunnerTest, TraceRecordsStepsErrorsAndScenes) {
    world.Scenes().CreateScene("Level");
    // Nothing here records the error by hand: the trace picks it up from the log.
    Log::Error("Game", "something broke");
    world.System<Trace>().Record("screen_shown", {{"screen", "StartScreen"}});
    // The tap is meant to fail, so the result is dropped and the trace is checked in its place.
    Play("{\"frames\": 1}\n{\"tap\": \"Nope\"}\n{\"frames\": 1}");
    auto steps = world.System<Trace>().EntriesOfType("step");
    ASSERT_EQ(steps.size(), 2u);  // the run stops at the failure
    EXPECT_EQ(steps[0]["line"], 1);
    EXPECT_EQ(steps[0]["result"], "ok");
    // The trace keeps the command as parsed JSON, so it can be compared by value and not by its
    // spelling.
    EXPECT_EQ(steps[0]["command"], nlohmann::ordered_json::parse("{\"frames\": 1}"));
    EXPECT_EQ(steps[1]["result"], "failed");
    EXPECT_NE(steps[1]["message"].get<std::string>().find("line 2"), std::string::npos);
    auto errors = world.System<Trace>().EntriesOfType("error");
    ASSERT_EQ(errors.size(), 1u);
    // In an error entry "line" is the logged text with its tag in brackets, whereas in a step
    // entry it is the script's line number.
    EXPECT_EQ(errors[0]["line"], "[Game] something broke");
    auto shown = world.System<Trace>().EntriesOfType("screen_shown");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["screen"], "StartScreen");
    // The frame was not among the fields passed in; Record adds it by itself.
    EXPECT_TRUE(shown[0].contains("frame"));
}

TEST_F(ScriptRunnerTest, TraceFileHoldsOneJsonObjectALine) {
    world.System<Trace>().Open(temp.Path() / "trace.jsonl");
    world.System<Trace>().Record("level_started", {{"level", 3}});
    Play("{\"frames\": 1}");
    // Closed before reading, so that nothing is still waiting to be written.
    world.System<Trace>().Close();
    std::ifstream in(temp.Path() / "trace.jsonl");
    std::vector<nlohmann::json> lines;
    // Each line is parsed alone, and parse throws on an entry that is cut short or spread over
    // several lines.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["type"], "level_started");
    EXPECT_EQ(lines[0]["level"], 3);
    EXPECT_EQ(lines[1]["type"], "step");
}

TEST_F(ScriptRunnerTest, SpritesAreTargetsAtTheirScreenRectangle) {
    // A size-5 camera on 200 x 100 shows 20 x 10 units: 10 pixels a unit.
    auto* camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({0, 0, -10});
    auto* root = world.CreateGameObject("Stars");
    auto* star = world.CreateGameObject("Star");
    star->GetTransform()->SetParent(root->GetTransform());
    // From the middle of the screen at (100, 50), 2 units right and 1 up lead to the pixel (120,
    // 40). A scale of 2 makes the star 20 pixels wide, from 110 to 130.
    star->GetTransform()->SetPosition({2, 1, 0});
    star->GetTransform()->SetLocalScale({2, 2, 1});
    star->AddComponent<SpriteRenderer>();
    star->AddComponent<BoxCollider2D>();
    world.Tick();
    ASSERT_EQ(Play("{\"tap\": \"Stars/Star\"}").status, Status::Completed);
    EXPECT_EQ(delivered[0].event.position, (Vector2{120, 40}));  // y counted from the top
    std::vector<ScriptTarget> targets;
    SpriteTargetSource().CollectTargets(targets);
    // Only the star is listed: its parent Stars has no sprite and appears just as part of the
    // path.
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_NEAR(targets[0].rect.x, 110, 1e-3);
    EXPECT_NEAR(targets[0].rect.width, 20, 1e-3);

    // A bigger collider in front takes the tap: the star is seen but not tappable.
    auto* cover = world.CreateGameObject("Cover");
    // Same centre as the star but one unit nearer to the camera, 60 pixels wide against 20, and
    // with a higher sorting order, so it covers the point where the tap would land.
    cover->GetTransform()->SetPosition({2, 1, -1});
    cover->GetTransform()->SetLocalScale({6, 6, 1});
    cover->AddComponent<SpriteRenderer>()->SetSortingOrder(5);
    cover->AddComponent<BoxCollider2D>();
    world.Tick();
    // The star still has its own collider, so being interactable depends on what would receive the
    // tap and not only on the object itself.
    EXPECT_NE(Play("{\"tap\": \"Stars/Star\"}").message.find("visible but not interactable"), std::string::npos);
}

}  // namespace
}  // namespace engine
