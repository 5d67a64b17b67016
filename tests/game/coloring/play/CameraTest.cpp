// The coloring camera: rubber-band limits, settling, pinch about the fingers,
// the wheel, and what fingers do during a flight.
#include <gtest/gtest.h>

#include <cmath>

#include "CameraFixture.h"
#include "engine/input/Input.h"
#include "game/coloring/play/PilotMath.h"

namespace game::coloring::testing {
namespace {

using engine::Rect;

TEST(PilotMathTest, RubberBandFreeMoveRectAndClamp) {
    struct Case { float value, min, max, e, expected; };
    for (const Case c : {Case{5, 0, 10, 25, 5}, Case{110, 0, 10, 25, 60}, Case{-100, 0, 10, 25, -50},
                         Case{3, 1, 2, 0.5f, 2 + std::sqrt(0.5f)}, Case{7, 5, 5, 4, 5 + std::sqrt(8.0f)}})
        EXPECT_NEAR(PilotMath::ElasticClamp(c.value, c.min, c.max, c.e), c.expected, 1e-4f) << c.value;

    // An 800 content over a 400 viewport at (-200, -200): may move 200 each way.
    const Rect free = PilotMath::GetFreeMoveRect({0, 0, 800, 600}, {-200, -200, 400, 400});
    EXPECT_FLOAT_EQ(free.x, -200);
    EXPECT_FLOAT_EQ(free.width, 400);
    EXPECT_FLOAT_EQ(free.y, -100);
    EXPECT_FLOAT_EQ(free.height, 200);

    // A content smaller than the viewport (negative extent) is pinned to min + extent.
    const Rect small{10, 10, -20, 5};
    EXPECT_FLOAT_EQ(PilotMath::Clamp({50, 12}, small).x, -10);
    EXPECT_FLOAT_EQ(PilotMath::Clamp({0, 12}, small).x, 10);
    EXPECT_FLOAT_EQ(PilotMath::Clamp({0, 12}, small).y, 12);
    EXPECT_FLOAT_EQ(PilotMath::Clamp({0, 20}, small).y, 15);
}

using CameraTest = CameraFixture;

TEST_F(CameraTest, DragPastTheLimitFollowsBySquareRootThenSettlesBack) {
    Drag(0, {200, 400});
    world.Tick();  // the scroll starts
    Move(0, {300, 400});
    world.Tick();
    EXPECT_FLOAT_EQ(pilot->TargetPosition.x, 50.0f);  // sqrt(25 * 100)
    world.RunFor(1.0);
    EXPECT_NEAR(Position().x, 50.0f, 1.0f);  // eased in to the target

    Release(0);
    world.Tick();  // the scroll ends and settles inside
    EXPECT_FLOAT_EQ(pilot->TargetPosition.x, 0.0f);
    world.Tick();
    EXPECT_GT(Position().x, 1.0f);  // eases, does not jump
    world.RunFor(1.0);
    EXPECT_NEAR(Position().x, 0.0f, 1.0f);
}

TEST_F(CameraTest, PinchPastTheLimitStretchesThenSettlesAtTheLimit) {
    Drag(0, {150, 400});
    Drag(1, {250, 400});
    world.Tick();  // the pinch starts at distance 100
    Move(0, {50, 400});
    Move(1, {350, 400});  // distance 300: three times
    world.Tick();
    EXPECT_NEAR(pilot->TargetScale, 2.0f + std::sqrt(0.5f), 1e-4f);
    world.RunFor(1.0);
    EXPECT_NEAR(camera->CurrentScale(), 2.707f, 0.01f);
    EXPECT_NEAR(content->SizeDelta().x, 400 * 2.707f, 4.0f);

    Release(1);
    world.Tick();
    EXPECT_FLOAT_EQ(pilot->TargetScale, 2.0f);
    world.RunFor(1.0);
    EXPECT_NEAR(camera->CurrentScale(), 2.0f, 0.001f);
    // Inside the free-move rectangle at scale 2.
    EXPECT_LE(std::fabs(Position().x), 200.5f);
}

// Zooming past a scale limit about a point off the centre, quickly, as a real
// pinch does: the gesture ends while the layout is still beyond what the limit
// allows. The settled page must lie inside the limits of the settled scale,
// and the point under the fingers must have stayed under them while they moved.
TEST_F(CameraTest, AFastZoomPastALimitOffCentreSettlesInsideTheLimits) {
    enum class How { Pinch, Wheel };
    struct Case { const char* name; How how; float spread; float settled; };
    for (const Case c : {Case{"pinch out", How::Pinch, 6.0f, 2.0f}, Case{"pinch in", How::Pinch, 1.0f / 6.0f, 1.0f},
                         Case{"wheel out", How::Wheel, 0, 2.0f}}) {
        SCOPED_TRACE(c.name);
        camera->Repose();
        world.Tick();
        // About the screen point over content local (100, 100): page point (0.75, 0.75).
        if (c.how == How::Pinch) {
            const float startHalf = c.spread > 1 ? 10.0f : 60.0f;
            Drag(0, {300 - startHalf, 500 - startHalf});
            Drag(1, {300 + startHalf, 500 + startHalf});
            world.Tick();
            for (int i = 1; i <= 12; ++i) {  // to `spread` times the start distance in 12 frames
                const float half = startHalf * (1.0f + (c.spread - 1.0f) * float(i) / 12.0f);
                Move(0, {300 - half, 500 - half});
                Move(1, {300 + half, 500 + half});
                world.Tick();
            }
        } else {
            camera->GetManualPilot()->wheelZoomPerNotch = 0.1f;
            for (int i = 0; i < 40; ++i) {
                world.System<engine::Input>().QueueWheel(3.0f, {300, 300});  // top-left platform point
                world.Tick();
            }
        }
        if (c.settled == 2.0f) EXPECT_GT(pilot->TargetScale, 2.2f);  // stretched past the limit
        else EXPECT_LT(pilot->TargetScale, 0.8f);
        // The point under the fingers: where page point (0.75, 0.75) is at the targets.
        const Vector2 under = pilot->TargetPosition + Vector2{0.25f, 0.25f} * (400 * pilot->TargetScale);
        EXPECT_NEAR(under.x, 100.0f, 2.0f);
        EXPECT_NEAR(under.y, 100.0f, 2.0f);
        if (c.how == How::Pinch) {
            Release(0);
            Release(1);
        }
        world.Tick();  // the gesture ends and settles inside
        world.RunFor(2.0);
        EXPECT_NEAR(camera->CurrentScale(), c.settled, 1e-3f);
        const float limit = (400 * c.settled - 400) / 2;  // free-move half extent at the settled scale
        EXPECT_LE(std::fabs(Position().x), limit + 1.0f);
        EXPECT_LE(std::fabs(Position().y), limit + 1.0f);
    }
}

TEST_F(CameraTest, ZoomAboutAPointKeepsItUnderTheFingers) {
    // The screen point over content local (100, 0) (the viewport is centred on the screen).
    pilot->SetScaleElastic(2.0f, {300, 400});
    EXPECT_FLOAT_EQ(pilot->TargetScale, 2.0f);
    EXPECT_FLOAT_EQ(pilot->TargetPosition.x, -100.0f);
    EXPECT_FLOAT_EQ(pilot->TargetPosition.y, 0.0f);
}

TEST_F(CameraTest, AThirdFingerEndsThePinchAndStartsNothing) {
    Drag(0, {150, 400});
    Drag(1, {250, 400});
    world.Tick();
    Move(1, {300, 400});
    world.Tick();
    const float stretched = pilot->TargetScale;
    EXPECT_NEAR(stretched, 1.5f, 1e-4f);
    Drag(2, {200, 500});
    world.Tick();
    EXPECT_FALSE(camera->GetManualPilot()->HasGesture());
    Move(1, {390, 400});
    world.Tick();
    EXPECT_FLOAT_EQ(pilot->TargetScale, stretched);  // three fingers move nothing
    Release(2);
    world.Tick();
    EXPECT_TRUE(camera->GetManualPilot()->HasGesture());  // two again: a new pinch
}

TEST_F(CameraTest, WheelZoomsAboutTheCursorAndSettlesInsideTheLimits) {
    camera->GetManualPilot()->wheelZoomPerNotch = 0.1f;
    auto& input = world.System<engine::Input>();
    input.QueueWheel(1.0f, {300, 400});  // top-left platform point over content local (100, 0)
    world.Tick();
    EXPECT_NEAR(pilot->TargetScale, 1.1f, 1e-5f);
    EXPECT_NEAR(pilot->TargetPosition.x, -10.0f, 1e-3f);  // the point under the cursor stays
    world.Tick();  // no wheel: the zoom ends inside the limits
    EXPECT_FALSE(camera->GetManualPilot()->HasGesture());
    world.RunFor(1.0);
    EXPECT_NEAR(camera->CurrentScale(), 1.1f, 1e-3f);

    for (int i = 0; i < 60; ++i) {
        input.QueueWheel(3.0f, {200, 400});
        world.Tick();
    }
    EXPECT_GT(pilot->TargetScale, 2.0f);  // stretched past the limit
    world.Tick();
    EXPECT_FLOAT_EQ(pilot->TargetScale, 2.0f);
    world.RunFor(1.0);
    EXPECT_NEAR(camera->CurrentScale(), 2.0f, 1e-3f);
}

TEST_F(CameraTest, DragsDuringAFlightAreRecordedButMoveNothing) {
    camera->AutoPilotTo({0.75f, 0.5f}, 2.0f, AutopilotStyle::Intro, nullptr);
    Drag(0, {200, 400});
    world.Tick();
    Move(0, {0, 400});
    world.RunFor(0.3);
    EXPECT_TRUE(camera->IsOnAutopilot());
    EXPECT_EQ(camera->GetManualPilot()->FingerCount(), 1);
    Release(0);
    world.RunFor(0.4);
    EXPECT_FALSE(camera->IsOnAutopilot());
    // The flight's end: page point 0.75 at the viewport's centre at scale 2;
    // the last step's remainder eases in.
    EXPECT_FLOAT_EQ(pilot->TargetPosition.x, -200.0f);
    EXPECT_FLOAT_EQ(pilot->TargetScale, 2.0f);
    world.RunFor(0.5);
    EXPECT_NEAR(camera->CurrentScale(), 2.0f, 1e-3f);
    EXPECT_NEAR(Position().x, -200.0f, 1.0f);
}

TEST_F(CameraTest, RealDragsReachTheCameraThroughTheEventSystem) {
    pilot->TargetScale = 2.0f;
    world.RunFor(0.5);
    using Action = engine::EventSystem::PointerAction;
    Pointer(Action::Down, {200, 400});
    Vector2 p{200, 400};
    for (int i = 0; i < 10; ++i) {
        p.x += 10;
        Pointer(Action::Move, p);
        world.Tick();
    }
    EXPECT_GT(pilot->TargetPosition.x, 50.0f);  // content units: screen / scale... at transform scale 1, 1:1
    Pointer(Action::Up, p);
    world.Tick();
    EXPECT_EQ(camera->GetManualPilot()->FingerCount(), 0);
}

}  // namespace
}  // namespace game::coloring::testing
