// Scroll rects: dragging, inertia, clamped and elastic edges, snapping, normalized positions.
// The fixture's viewport is 200 x 200 at the screen's center with 1000 units of content
// (ten 100-unit items) hanging from its top: the content's anchored y runs 0 (top shown)
// to 800 (bottom shown).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "UiFixture.h"

namespace engine::testing_ui {
namespace {

using Action = EventSystem::PointerAction;

class ScrollRectTest : public UiFixture {
protected:
    void SetUp() override {
        Image* view = ImageAt("Viewport", {0, 0}, {200, 200});
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        content = Element("Content", {0, 0}, {0, 1000}, view->GetGameObject(), {0, 1}, {1, 1}, {0.5f, 1});
        scroll->m_content = content;
        scroll->m_horizontal = false;
        content->GetGameObject()->AddComponent<VerticalLayoutGroup>()->m_childControlWidth = true;
        for (int i = 0; i < 10; ++i) items.push_back(Element("Item", {0, 0}, {200, 100}, content->GetGameObject()));
        world.Tick();
    }
    float Y() { return content->AnchoredPosition().y; }
    // A drag of `frames` steps of `step` pixels (up is positive), one step per frame.
    void Drag(float step, int frames, bool release = true) {
        Vector2 p{200, 400};
        Pointer(Action::Down, p);
        for (int i = 0; i < frames; ++i) {
            p.y += step;
            Pointer(Action::Move, p);
            world.Tick();
        }
        if (release) Pointer(Action::Up, p);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<RectTransform*> items;
};

TEST_F(ScrollRectTest, ContentFollowsTheDragThenCoastsAndSlowsDown) {
    scroll->m_movementType = ScrollRect::MovementType::Unrestricted;
    Drag(10, 10);
    EXPECT_FLOAT_EQ(Y(), 90.0f);  // the first 10 px cross the drag threshold
    const float v0 = scroll->Velocity().y;
    EXPECT_GT(v0, 300.0f);

    float last = Y();
    world.Tick();
    EXPECT_GT(Y(), last);  // still moving after the release
    world.RunFor(1.0);
    EXPECT_NEAR(scroll->Velocity().y, v0 * std::pow(0.135f, 1.0f + 1.0f / 60.0f), v0 * 0.02f);
    world.RunFor(5.0);
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
    last = Y();
    world.RunFor(0.5);
    EXPECT_EQ(Y(), last);

    // Without inertia it stops where it was let go.
    scroll->m_inertia = false;
    const float before = Y();
    Drag(10, 10);
    EXPECT_FLOAT_EQ(Y(), before + 90.0f);
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(Y(), before + 90.0f);
}

TEST_F(ScrollRectTest, ClampedStopsExactlyAtTheEnds) {
    scroll->m_movementType = ScrollRect::MovementType::Clamped;
    float highest = 0;
    Vector2 p{200, 300};
    Pointer(Action::Down, p);
    for (int i = 0; i < 30; ++i) {
        p.y += 50;
        Pointer(Action::Move, p);
        world.Tick();
        highest = std::max(highest, Y());
    }
    Pointer(Action::Up, p);
    for (int i = 0; i < 120; ++i) {
        world.Tick();
        highest = std::max(highest, Y());
    }
    EXPECT_FLOAT_EQ(highest, 800.0f);
    EXPECT_FLOAT_EQ(Y(), 800.0f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);  // the bottom is shown

    Drag(-40, 40);  // all the way back and beyond
    world.RunFor(2.0);
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(ScrollRectTest, ElasticEdgesGiveWayLessThanTheDragAndSpringBack) {
    scroll->m_movementType = ScrollRect::MovementType::Elastic;
    Drag(-20, 11, false);  // pull the top down by 200 px
    EXPECT_LT(Y(), 0.0f);
    EXPECT_GT(Y(), -200.0f * 0.6f);  // resisted
    Pointer(Action::Up, {200, 180});
    world.RunFor(1.0);
    EXPECT_NEAR(Y(), 0.0f, 1.0f);
}

TEST_F(ScrollRectTest, SnapCentersAnItemWithinTheRangeAndNormalizedPositionsMoveTheContent) {
    scroll->SnapTo(items[4]);  // item 4 spans 400..500 from the top: centered at 350
    EXPECT_FLOAT_EQ(Y(), 350.0f);
    scroll->SnapTo(items[9]);  // the last one cannot be centered: the end of the range
    EXPECT_FLOAT_EQ(Y(), 800.0f);

    scroll->SnapTo(items[2], 0.5f);
    EXPECT_TRUE(scroll->Snapping());
    world.RunFor(0.25);
    EXPECT_GT(Y(), 150.0f);
    EXPECT_LT(Y(), 800.0f);
    world.RunFor(0.3);
    EXPECT_FALSE(scroll->Snapping());
    EXPECT_FLOAT_EQ(Y(), 150.0f);

    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(Y(), 600.0f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-5f);
}

}  // namespace
}  // namespace engine::testing_ui

namespace engine::testing_ui {
namespace {

TEST_F(ScrollRectTest, TheWheelScrollsWithinTheRange) {
    auto& events = Events();
    events.FeedScroll(-2.0f, {200, 400});  // towards the player: further down the list
    EXPECT_FLOAT_EQ(Y(), 2 * scroll->m_scrollSensitivity);
    events.FeedScroll(100.0f, {200, 400});
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);  // stops at the top
    events.FeedScroll(-1.0f, {10, 10});  // not over the list
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::testing_ui
