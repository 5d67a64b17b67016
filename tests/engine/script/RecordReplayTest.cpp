// A session's input, recorded while it is played, replays headless into the
// same pictures.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/present/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/script/InputRecorder.h"
#include "engine/script/ScriptRunner.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// Jumps to each press, takes a random colour, follows drags, and turns while
// the 1 key is held: every kind of input leaves a mark in the picture.
class Marker : public Component {
public:
    void Awake() override {
        input_ = &World::Current()->System<Input>();
        // The handler captures this, so the subscription is kept in a member and lives no longer
        // than the component.
        subscription_ = ScopedSubscription<const PointerEvent&>(input_->PointerRaised, [this](const PointerEvent& e) { OnPointer(e); });
    }
    void Update() override {
        // Turns by 3 degrees a frame, not by elapsed time: held for the 20 frames from 30 to 49,
        // the key adds 60 degrees. A replay that held it one frame more or less would end at
        // another angle.
        if (input_->GetKey(KeyCode::Alpha1)) GetTransform()->SetEulerAngles({0, 0, angle_ += 3});
        const float wheel = input_->MouseScrollDelta();
        // A wheel step of 2 scales by 1.2.
        if (wheel != 0) GetTransform()->SetLocalScale(GetTransform()->LocalScale() * (1 + 0.1f * wheel));
    }

private:
    // A press moves and recolours the marker, a drag only moves it, and a release changes nothing.
    void OnPointer(const PointerEvent& e) {
        if (e.kind == PointerEvent::Kind::Up) return;
        // Pointer positions count y from the top, ScreenToWorldPoint from the bottom: y = 30 on a
        // height of 160 becomes 130. The depth of 10 reaches from the camera at z = -10 to the
        // marker's plane at z = 0.
        const Vector3 screen{e.position.x, float(Screen::Height()) - e.position.y, 10};
        Vector3 world = Camera::Main()->ScreenToWorldPoint(screen);
        GetTransform()->SetPosition({world.x, world.y, 0});
        // Three draws from the shared generator for each press. The colour depends on the seed and
        // on how many presses came before, so a lost, added or reordered press shows in the
        // picture.
        if (e.kind == PointerEvent::Kind::Down)
            GetGameObject()->GetComponent<SpriteRenderer>()->SetColor({Random::Value(), Random::Value(), Random::Value(), 1});
    }
    Input* input_ = nullptr;
    ScopedSubscription<const PointerEvent&> subscription_;
    float angle_ = 0;
};

// Shared by the recording, the replay and the untouched run, so that they differ in nothing but
// their input. Marker fetches the SpriteRenderer of its own object without a check, so both
// components belong together.
void BuildScene(World& world) {
    world.System<Presenter>().CreateOffscreen(90, 160);
    auto* camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({0, 0, -10});
    auto* marker = world.CreateGameObject("Marker");
    marker->AddComponent<SpriteRenderer>();
    marker->AddComponent<Marker>();
}

// Plays 120 frames of fixed input, writes them to the file and returns the pixels of the last
// picture. The seed is set before the scene is built; the replay has to keep the same order.
std::vector<gfx::Color32> Record(const std::filesystem::path& file, uint32_t seed) {
    World world;
    Random::InitState(seed);
    BuildScene(world);
    auto& input = world.System<Input>();
    InputRecorder recorder(file, "seed " + std::to_string(seed));
    const Vector2 size{90, 160};
    // What the desktop player's SDL events would queue, frame by frame.
    for (int frame = 0; frame < 120; ++frame) {
        if (frame == 5) input.QueuePointer({PointerEvent::Kind::Down, Input::MouseLeft, {20, 30}});
        // Fourteen moves, from (26, 42) in frame 6 to (39, 68) in frame 19; the release follows at
        // (40, 70).
        if (frame > 5 && frame < 20) input.QueuePointer({PointerEvent::Kind::Move, Input::MouseLeft, {20.0f + frame, 30.0f + 2 * frame}});
        if (frame == 20) input.QueuePointer({PointerEvent::Kind::Up, Input::MouseLeft, {40, 70}});
        if (frame == 30) input.QueueKey(KeyCode::Alpha1, true);
        if (frame == 50) input.QueueKey(KeyCode::Alpha1, false);
        // Two fingers go down in one frame. Both take a colour and the marker ends at the second,
        // (10, 10), so the replay must also keep the order within a frame.
        if (frame == 60) {
            input.QueuePointer({PointerEvent::Kind::Down, 0, {70, 120}});
            input.QueuePointer({PointerEvent::Kind::Down, 1, {10, 10}});
            input.QueueWheel(2, {45, 80});
        }
        if (frame == 61) {
            input.QueuePointer({PointerEvent::Kind::Up, 0, {70, 120}});
            input.QueuePointer({PointerEvent::Kind::Up, 1, {12, 10}});
        }
        // The recorder has to look after the frame's input is queued and before Tick hands it to
        // the game; AfterFrame then closes the frame.
        recorder.BeforeFrame(input, size);
        world.Tick();
        recorder.AfterFrame();
        if (frame == 80) recorder.Screenshot("mid.png");
    }
    recorder.Finish();
    return world.System<Presenter>().Capture().GetPixels32();
}

TEST(RecordReplayTest, AReplayedRecordingDrawsTheSamePictures) {
    testing_support::TempFolder temp;
    const auto file = temp.Path() / "session.jsonl";
    const auto recorded = Record(file, 7);

    std::vector<gfx::Color32> replayed;
    {
        // Marker asks for World::Current(), so this world lives in its own scope and is gone
        // before the next one is built.
        World world;
        Random::InitState(7);
        BuildScene(world);
        ScriptRunner::Options options;
        options.outputDir = temp.Path();
        ScriptRunner runner(world, options);
        // The callback advances the world by one frame; returning true tells the runner that the
        // player is still open.
        const auto result = runner.Run(runner.Load(file), [&] {
            world.Tick();
            return true;
        });
        // Quit, not Completed: a recording ends with a quit line.
        ASSERT_EQ(result.status, ScriptRunner::Result::Status::Quit) << result.message;
        // Exactly the recorded number of frames: the lines that queue input must not cost a frame
        // of their own.
        EXPECT_EQ(world.GetTimeState().frameCount, 120u);
        EXPECT_TRUE(std::filesystem::exists(temp.Path() / "mid.png"));
        replayed = world.System<Presenter>().Capture().GetPixels32();
    }
    ASSERT_EQ(replayed.size(), recorded.size());
    // Compared as one bool, so a failure does not print 14400 pixels.
    EXPECT_TRUE(replayed == recorded) << "the replay drew a different picture";

    // And it does show the input's effect: without the recording the picture differs.
    World untouched;
    Random::InitState(7);
    BuildScene(untouched);
    // 2 s at 60 frames a second are 120 frames, as long as the recording, so a difference comes
    // from the input and not from the running time.
    untouched.RunFor(2.0);
    EXPECT_FALSE(untouched.System<Presenter>().Capture().GetPixels32() == recorded);
}

TEST(RecordReplayTest, RecordingsAreFrameAccurateScripts) {
    testing_support::TempFolder temp;
    const auto file = temp.Path() / "session.jsonl";
    {
        World world;
        auto& input = world.System<Input>();
        // Each line of the header becomes a comment line of its own, marked with #.
        InputRecorder recorder(file, "seed 1\nsize 100x100");
        for (int frame = 0; frame < 4; ++frame) {
            // Queued ahead of the third frame. The two idle frames before it are written as one
            // line, then the key, then the two frames left.
            if (frame == 2) input.QueueKey(KeyCode::Escape, true);
            recorder.BeforeFrame(input, {100, 100});
            world.Tick();
            recorder.AfterFrame();
        }
    }
    // Finish was not called here: leaving the scope destroyed the recorder, and the file is
    // complete with its quit line all the same.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"# seed 1", "# size 100x100", R"({"frames":2})", R"({"key_down":"Escape"})",
                                               R"({"frames":2})", R"({"quit": true})"}));
}

}  // namespace
}  // namespace engine
