/*
 * Feeds Input with queued events, lets World::Tick turn them into a frame's state, and then polls
 * that state or looks at what subscribers were told. Queueing alone changes nothing that can be
 * polled. Edges such as a key going down last for one frame, while held keys, buttons and fingers
 * stay until released, cancelled or dropped with the focus. Within a tick the state is ready
 * before Update, and the subscribers are called between Update and LateUpdate.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "support/Recorder.h"

using namespace engine;
using testing_support::Recorder;
using Kind = PointerEvent::Kind;

namespace {

PointerEvent Ptr(Kind kind, int id, float x, float y) { return PointerEvent{kind, id, {x, y}}; }

TEST(InputTest, QueuedEventsBecomeTheNextFramesEventsInOrder) {
    World world;
    auto& input = world.System<Input>();
    input.QueuePointer(Ptr(Kind::Down, 0, 10, 20));
    input.QueuePointer(Ptr(Kind::Move, 0, 15, 20));
    EXPECT_TRUE(input.PointerEvents().empty());  // nothing before the frame takes the queue
    world.Tick();
    ASSERT_EQ(input.PointerEvents().size(), 2u);
    EXPECT_EQ(input.PointerEvents()[0].kind, Kind::Down);
    EXPECT_EQ(input.PointerEvents()[1].position, (Vector2{15, 20}));
    // Taking the queue empties it; otherwise the next tick would play the same events again.
    EXPECT_FALSE(input.HasQueued());
    world.Tick();
    EXPECT_TRUE(input.PointerEvents().empty());  // events live for one frame only
}

// Follows two fingers from press to removal. Each keeps its own phase and press position, whatever
// the other one does.
TEST(InputTest, TouchesKeepTheirPressPositionAndPhasesThroughAPinch) {
    World world;
    auto& input = world.System<Input>();
    input.QueuePointer(Ptr(Kind::Down, 0, 100, 100));
    input.QueuePointer(Ptr(Kind::Down, 1, 200, 100));
    world.Tick();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(1).pressPosition, (Vector2{200, 100}));

    input.QueuePointer(Ptr(Kind::Move, 0, 90, 100));
    input.QueuePointer(Ptr(Kind::Move, 0, 80, 100));  // two moves in a frame: the delta spans both
    world.Tick();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // Measured from the last frame's position: 80 - 100 = -20. The last step alone would be -10.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{-20, 0}));
    EXPECT_EQ(input.GetTouch(0).pressPosition, (Vector2{100, 100}));
    // A finger without events in a frame becomes Stationary; it does not keep Began.
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);

    input.QueuePointer(Ptr(Kind::Up, 0, 80, 100));
    // Cancel ends a touch just as Up does, but stays distinguishable, so a handler can drop the
    // gesture instead of completing it.
    input.QueuePointer(Ptr(Kind::Cancel, 1, 200, 100));
    world.Tick();
    ASSERT_EQ(input.TouchCount(), 2);  // ended fingers are still seen in the frame they end
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Canceled);
    world.Tick();
    EXPECT_EQ(input.TouchCount(), 0);
    // Index 0 equals the count here, the first index out of range.
    EXPECT_THROW(input.GetTouch(0), IndexOutOfRangeException);
}

TEST(InputTest, StrayMovesAndRepeatedDownsAreIgnored) {
    World world;
    auto& input = world.System<Input>();
    input.QueuePointer(Ptr(Kind::Move, 3, 5, 5));  // a finger that never went down
    // A release without a press must not create a touch that ends at once.
    input.QueuePointer(Ptr(Kind::Up, 4, 5, 5));
    world.Tick();
    EXPECT_EQ(input.TouchCount(), 0);
    input.QueuePointer(Ptr(Kind::Down, 0, 1, 1));
    // Finger 0 is already down, so this must neither add a second touch nor move the press
    // position from (1, 1) to (9, 9).
    input.QueuePointer(Ptr(Kind::Down, 0, 9, 9));
    world.Tick();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).pressPosition, (Vector2{1, 1}));
}

TEST(InputTest, MouseButtonsAndWheel) {
    World world;
    auto& input = world.System<Input>();
    input.QueuePointer(Ptr(Kind::Down, Input::MouseLeft, 30, 40));
    input.QueueWheel(1.0f, {30, 40});
    // Wheel steps within a frame add up, 1.0 + 0.5 = 1.5, while the position is that of the last
    // step.
    input.QueueWheel(0.5f, {31, 40});
    world.Tick();
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButton(1));
    EXPECT_EQ(input.TouchCount(), 0);  // the mouse is not a finger
    EXPECT_FLOAT_EQ(input.MouseScrollDelta(), 1.5f);
    EXPECT_EQ(input.ScrollPosition(), (Vector2{31, 40}));
    // No new events: the button stays held, but its down edge and the wheel delta are gone.
    world.Tick();
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(input.MouseScrollDelta(), 0.0f);
    input.QueuePointer(Ptr(Kind::Up, Input::MouseLeft, 35, 40));
    world.Tick();
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // The release carries a position of its own, and the mouse moves there without a Move event.
    EXPECT_EQ(input.MousePosition(), (Vector2{35, 40}));
}

TEST(InputTest, KeysArePolledByCodeForOneFrameAndRepeatsDoNotPressAgain) {
    World world;
    auto& input = world.System<Input>();
    std::vector<KeyCode> pressed;
    // Collects the raised presses beside the polled state, to show that auto-repeat is silent in
    // both.
    input.KeyPressed.Subscribe([&](KeyCode k) { pressed.push_back(k); });
    input.QueueKey(KeyCode::Alpha2, true);
    world.Tick();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Alpha2));
    EXPECT_TRUE(input.GetKey(KeyCode::Alpha2));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Alpha1));
    input.QueueKey(KeyCode::Alpha2, true);  // auto-repeat
    world.Tick();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Alpha2));
    EXPECT_TRUE(input.GetKey(KeyCode::Alpha2));
    // Going up is an edge of its own: GetKeyUp is true in the same frame in which GetKey turns
    // false.
    input.QueueKey(KeyCode::Alpha2, false);
    world.Tick();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Alpha2));
    EXPECT_FALSE(input.GetKey(KeyCode::Alpha2));
    EXPECT_EQ(pressed, std::vector<KeyCode>{KeyCode::Alpha2});
    // Pins the number itself, 49, the ASCII code of '1', so renumbering the enum fails here.
    EXPECT_EQ(static_cast<int>(KeyCode::Alpha1), 49);
}

TEST(InputTest, EscapeRaisesBackPressedOncePerPress) {
    World world;
    auto& input = world.System<Input>();
    int backs = 0;
    input.BackPressed.Subscribe([&] { ++backs; });
    input.QueueKey(KeyCode::Escape, true);
    // A second down without a release in between, as auto-repeat sends it, even inside one frame.
    input.QueueKey(KeyCode::Escape, true);
    world.Tick();
    input.QueueKey(KeyCode::Escape, false);
    // Another key, pressed in the frame that releases Escape: neither event may count as going
    // back.
    input.QueueKey(KeyCode::Space, true);
    world.Tick();
    EXPECT_EQ(backs, 1);
}

TEST(InputTest, LosingFocusLetsGoOfWhatIsHeld) {
    World world;
    auto& input = world.System<Input>();
    input.QueuePointer(Ptr(Kind::Down, 0, 10, 10));
    input.QueuePointer(Ptr(Kind::Down, Input::MouseLeft, 20, 20));
    input.QueueKey(KeyCode::Space, true);
    world.Tick();
    // Nothing is queued for the releases; they come from the focus change and show up in the next
    // tick.
    world.SetFocus(false);
    world.Tick();
    // Cancelled, not ended, since the finger was not lifted.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    // Fingers cancelled this way are still listed for one frame, like others that end.
    world.Tick();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(KeyCodeTest, NamesRoundTrip) {
    struct Case {
        const char* name;
        KeyCode key;
    };
    // Digits are accepted as "3" or "Alpha1", and letters in either case.
    for (Case c : {Case{"Escape", KeyCode::Escape}, Case{"Alpha1", KeyCode::Alpha1}, Case{"3", KeyCode::Alpha3},
                   Case{"a", KeyCode::A}, Case{"Z", KeyCode::Z}, Case{"F12", KeyCode::F12}, Case{"Space", KeyCode::Space}}) {
        EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
        // ToString may pick another spelling than the one given, as long as it leads back to the
        // same key.
        EXPECT_EQ(KeyCodeFromName(ToString(c.key)), c.key) << c.name;
    }
    // Near misses: "Escap" and "Alpha" would pass a mere prefix match, and F0 and F13 lie just
    // outside F1 to F12.
    for (const char* bad : {"", "Escap", "F13", "F0", "Alpha", "!"}) EXPECT_FALSE(KeyCodeFromName(bad)) << bad;
}

// "Updates, then drag events, then the late update": input queued between
// frames reaches its handlers after every Update and before any LateUpdate.
Recorder* rec = nullptr;
// AddComponent builds it without arguments, so it reaches the test's recorder through rec, which
// must be set before the first tick.
class FrameLogger : public Component {
public:
    void Update() override { rec->Add("Update"); }
    void LateUpdate() override { rec->Add("LateUpdate"); }
};

TEST(InputTest, EventsReachHandlersBetweenUpdateAndLateUpdate) {
    Recorder recorder;
    rec = &recorder;
    World world;
    auto& input = world.System<Input>();
    world.CreateGameObject("logger")->AddComponent<FrameLogger>();
    input.PointerRaised.Subscribe([&](const PointerEvent& e) { recorder.Add(std::string("Drag ") + ToString(e.kind)); });
    input.KeyPressed.Subscribe([&](KeyCode) { recorder.Add("Key"); });
    world.Tick();
    // Drops the lines of the first tick, so that only the frame with input is compared.
    recorder.Clear();
    input.QueuePointer(Ptr(Kind::Down, 0, 1, 1));
    input.QueuePointer(Ptr(Kind::Move, 0, 5, 1));
    input.QueueKey(KeyCode::Alpha1, true);
    world.Tick();
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"Update", "Drag Down", "Drag Move", "Key", "LateUpdate"}));
    // The recorder is local to this test; the pointer must not outlive it.
    rec = nullptr;
}

// Update polls the same frame's input that the handlers get afterwards.
class Poller : public Component {
public:
    bool sawKey = false;
    // Assigned on each Update, not just set to true, so the flag falls back once the edge is over.
    void Update() override { sawKey = World::Current()->System<Input>().GetKeyDown(KeyCode::Alpha3); }
};

TEST(InputTest, UpdateSeesTheFramesInputBeforeItIsDelivered) {
    World world;
    auto& input = world.System<Input>();
    auto* poller = world.CreateGameObject("p")->AddComponent<Poller>();
    world.Tick();
    input.QueueKey(KeyCode::Alpha3, true);
    // Handlers run only after Update, so a true flag here means the state was ready before
    // delivery.
    world.Tick();
    EXPECT_TRUE(poller->sawKey);
    world.Tick();
    EXPECT_FALSE(poller->sawKey);
}

}  // namespace
