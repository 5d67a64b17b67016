// The event system: which element a pointer hits, and what each handler is told, in which order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "UiFixture.h"

namespace engine::testing_ui {
namespace {

using Action = EventSystem::PointerAction;

// Writes every event it gets into a shared log: "<object>:<event>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Where Add() writes. Record() sets it, and the recorder does not own it. Add() uses it
    // unchecked, so it has to be set before the first event arrives.
    std::vector<std::string>* log = nullptr;
    // A copy of the newest event's data. Every callback overwrites it, so after a tap it holds
    // what the click was told, not the down or the up.
    PointerEventData last;
    void Add(const char* what, PointerEventData& e) {
        last = e;
        log->push_back(GetGameObject()->Name() + ":" + what);
    }
    void OnPointerDown(PointerEventData& e) override { Add("down", e); }
    void OnPointerUp(PointerEventData& e) override { Add("up", e); }
    void OnPointerClick(PointerEventData& e) override { Add("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Add("begin", e); }
    void OnDrag(PointerEventData& e) override { Add("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Add("end", e); }
};

// All recorders of a test append to one log, so a single comparison checks both who got an event
// and the order across objects.
class EventSystemTest : public UiFixture {
protected:
    // Attaches a recorder and points it at the fixture's log. Objects made with their own
    // AddComponent<Recorder>() would still have a null log.
    Recorder* Record(GameObject* go) {
        auto* r = go->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    // Recorders keep this vector's address. Tests empty it with clear() between steps, which
    // leaves the recorders connected.
    std::vector<std::string> log;
};

// In screen pixels Back covers x 100..300 and y 300..500, Front x 150..250 and y 350..450, and
// ChildOfBack x 230..270 and y 380..420. Each probe point below picks out one overlap of these
// three.
TEST_F(EventSystemTest, RaycastHitsTheFrontMostTargetByCanvasOrderThenHierarchy) {
    Image* back = ImageAt("Back", {0, 0}, {200, 200});
    Image* front = ImageAt("Front", {0, 0}, {100, 100});
    Image* child = ImageAt("ChildOfBack", {50, 0}, {40, 40}, back->GetGameObject());
    const Vector2 center{200, 400};
    EXPECT_EQ(Events().Raycast(center).gameObject.Get(), front->GetGameObject());  // later sibling is in front
    // Front and ChildOfBack both cover this point. Front wins because it comes after Back among
    // the siblings, and so lies in front of Back's whole subtree. x = 250 is also Front's right
    // edge, so edges count as hits.
    EXPECT_EQ(Events().Raycast({250, 400}).gameObject.Get(), front->GetGameObject());
    // Past Front, on the child's right edge. A child is in front of its own parent, so Back does
    // not take this hit.
    EXPECT_EQ(Events().Raycast({270, 400}).gameObject.Get(), child->GetGameObject());
    EXPECT_EQ(Events().Raycast({120, 330}).gameObject.Get(), back->GetGameObject());
    EXPECT_EQ(Events().Raycast({5, 5}).gameObject.Get(), nullptr);

    // Not being a raycast target removes Front from the search without hiding it. The child starts
    // at x 230, so Back is next at the center.
    front->m_raycastTarget = false;
    EXPECT_EQ(Events().Raycast(center).gameObject.Get(), back->GetGameObject());
    // Front now sits behind Back. Its target flag is turned on again so that only the sibling
    // order can explain the result.
    front->GetTransform()->SetAsFirstSibling();  // draw order is sibling order
    front->m_raycastTarget = true;
    EXPECT_EQ(Events().Raycast(center).gameObject.Get(), back->GetGameObject());

    // A canvas with a higher sorting order is in front whatever its creation order.
    GameObject* overlayGo = world.CreateGameObject("Overlay");
    auto* overlay = overlayGo->AddComponent<Canvas>();
    Image* popup = ImageAt("Popup", {0, 0}, {10, 10}, overlayGo);
    // Popup is the newest object and covers the center, yet its canvas now sorts behind the
    // fixture's one, so Back still gets the hit.
    overlay->m_sortingOrder = -1;
    EXPECT_EQ(Events().Raycast(center).gameObject.Get(), back->GetGameObject());
    overlay->m_sortingOrder = 10;
    EXPECT_EQ(Events().Raycast(center).gameObject.Get(), popup->GetGameObject());

    // A mask clips hits to its rect.
    back->GetGameObject()->AddComponent<RectMask2D>();
    // The child now covers x 280..320. Both probes, 290 and 310, lie inside its own rect, so only
    // the mask's edge at 300 can make their results differ.
    child->GetComponent<RectTransform>()->SetAnchoredPosition({100, 0});  // half outside the back (x 100..300)
    EXPECT_EQ(Events().Raycast({290, 400}).gameObject.Get(), child->GetGameObject());
    EXPECT_EQ(Events().Raycast({310, 400}).gameObject.Get(), nullptr);
}

// Below records too, so the log shows when a pointer gets past the panel as well as when the
// button receives it.
TEST_F(EventSystemTest, CanvasGroupsLetThroughOrSwallowPointersAndMultiplyAlpha) {
    Image* below = ImageAt("Below", {0, 0}, {300, 300});
    Record(below->GetGameObject());
    RectTransform* panel = Element("Panel", {0, 0}, {200, 200});
    Image* button = ImageAt("Button", {0, 0}, {100, 100}, panel->GetGameObject());
    Record(button->GetGameObject());
    auto* group = panel->GetGameObject()->AddComponent<CanvasGroup>();
    const Vector2 center{200, 400};

    Tap(center);
    EXPECT_EQ(log, (std::vector<std::string>{"Button:down", "Button:up", "Button:click"}));

    log.clear();
    // The raycast still returns the button, but no events follow. The empty log also proves that
    // Below did not get the tap in its place.
    group->m_interactable = false;  // still in the way, but deaf
    Tap(center);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Events().Raycast(center).gameObject.Get(), button->GetGameObject());

    // The group is still not interactable here. That no longer matters to the pointer, because
    // nothing under the group is hit and the search goes on to Below.
    group->m_blocksRaycasts = false;  // pointers pass through to what is below
    Tap(center);
    EXPECT_EQ(log, (std::vector<std::string>{"Below:down", "Below:up", "Below:click"}));

    // Nested groups multiply; ignoreParentGroups starts afresh.
    group->m_alpha = 0.5f;
    auto* inner = button->GetGameObject()->AddComponent<CanvasGroup>();
    inner->m_alpha = 0.5f;
    // 0.5 from the panel's group times 0.5 from the button's own group.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(button).alpha, 0.25f);
    // The inner group leaves its blocking flag untouched, so the false comes from the panel: one
    // group in the chain that lets pointers through is enough.
    EXPECT_FALSE(CanvasGroup::EffectOn(button).blocksRaycasts);
    // From here the panel's 0.5 alpha and its disabled blocking both drop out, and only the inner
    // group's own values count.
    inner->m_ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(button).alpha, 0.5f);
    EXPECT_TRUE(CanvasGroup::EffectOn(button).blocksRaycasts);
}

// The tap hits Icon, which covers x 175..225 and y 375..425. With no handler there, the events
// climb to Row, and all three of them arrive at the same object.
TEST_F(EventSystemTest, EventsGoToTheNearestParentThatHandlesThem) {
    RectTransform* row = Element("Row", {0, 0}, {300, 100});
    Record(row->GetGameObject());
    Image* icon = ImageAt("Icon", {0, 0}, {50, 50}, row->GetGameObject());  // no handler of its own
    Tap({200, 400});
    EXPECT_EQ(log, (std::vector<std::string>{"Row:down", "Row:up", "Row:click"}));
    (void)icon;
}

TEST_F(EventSystemTest, PerPointerOrderWithDragThresholdAndNoClickAfterADrag) {
    Image* item = ImageAt("Item", {0, 0}, {300, 300});
    Recorder* rec = Record(item->GetGameObject());

    // Moves under the threshold are not drags; a release on it is still a click.
    Pointer(Action::Down, {200, 400});
    // Only 5 px from the press, so neither begin nor drag is logged.
    Pointer(Action::Move, {205, 400});
    Pointer(Action::Up, {205, 400});
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "Item:up", "Item:click"}));

    log.clear();
    Pointer(Action::Down, {200, 400});
    // This 20 px move crosses the threshold. The same move logs begin and then the first drag,
    // while the next move logs a drag alone.
    Pointer(Action::Move, {200, 420});
    Pointer(Action::Move, {200, 450});
    // The delta counts from the previous move, 450 - 420 = 30, not from the press, which would
    // give 50. The press position stays fixed during the drag.
    EXPECT_EQ(rec->last.delta, Vector2(0, 30));
    EXPECT_EQ(rec->last.pressPosition, Vector2(200, 400));
    // Ending a drag sends up before end, and the drag suppresses the click even though the pointer
    // is still over Item.
    Pointer(Action::Up, {200, 450});
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "Item:begin", "Item:drag", "Item:drag", "Item:up", "Item:end"}));

    // Two fingers at once keep their own state; a cancel ends the drag without a click.
    log.clear();
    // Pointer 0 never moves, so its release is a click although pointer 1 is in the middle of a
    // drag on the same object.
    Pointer(Action::Down, {150, 400}, 0);
    Pointer(Action::Down, {250, 400}, 1);
    Pointer(Action::Move, {250, 300}, 1);
    Pointer(Action::Up, {150, 400}, 0);
    // Here a cancel logs the same up and end as a release after a drag. Pointer 1 is the last to
    // go, which is why the recorder's data names it and no pointer remains down.
    Pointer(Action::Cancel, {250, 300}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "Item:down", "Item:begin", "Item:drag", "Item:up",
                                             "Item:click", "Item:up", "Item:end"}));
    EXPECT_EQ(rec->last.pointerId, 1);
    EXPECT_FALSE(Events().AnyPointerDown());

    // Released elsewhere: up, but no click.
    log.clear();
    // The release is about 434 px from the press. With the threshold at 1000 that distance cannot
    // count as a drag, so the missing click is due to releasing off Item.
    Events().SetDragThreshold(1000);
    Pointer(Action::Down, {200, 400});
    // Nothing of Item lies under this point. The up still goes to the object that took the press.
    Pointer(Action::Up, {10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "Item:up"}));
}

// The click is the last event of a tap, so the recorder's data holds the count that the click
// handler saw. One frame between taps continues the count, and a second of world time restarts it
// at 1.
TEST_F(EventSystemTest, QuickSecondClickCountsTwo) {
    Recorder* rec = Record(ImageAt("Item", {0, 0}, {100, 100})->GetGameObject());
    Tap({200, 400});
    EXPECT_EQ(rec->last.clickCount, 1);
    world.Tick();
    Tap({200, 400});
    EXPECT_EQ(rec->last.clickCount, 2);
    world.RunFor(1.0);
    Tap({200, 400});
    EXPECT_EQ(rec->last.clickCount, 1);
}

TEST_F(EventSystemTest, ButtonLooksAndClicks) {
    Image* image = ImageAt("Play", {0, 0}, {100, 100});
    auto* button = image->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->OnClick().Subscribe([&] { ++clicks; });

    EXPECT_EQ(button->CurrentState(), Selectable::State::Normal);
    EXPECT_EQ(image->TintColor(), button->m_normalColor);
    // State and tint are checked with no Tick() in between, so both must change during the event
    // itself.
    Pointer(Action::Down, {200, 400});
    EXPECT_EQ(button->CurrentState(), Selectable::State::Pressed);
    EXPECT_EQ(image->TintColor(), button->m_pressedColor);
    Pointer(Action::Up, {200, 400});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->TintColor(), button->m_normalColor);

    // Going through the setter recolors the image at once. The group's field further down is
    // written directly and needs a frame to show.
    button->SetInteractable(false);
    EXPECT_EQ(image->TintColor(), button->m_disabledColor);
    Tap({200, 400});
    // A press from code obeys the same rule as a tap, so the count stays at 1 after both.
    button->Press();
    EXPECT_EQ(clicks, 1);

    // A non-interactable group above disables it too, and the look follows within the frame.
    button->SetInteractable(true);
    auto* group = canvas->GetGameObject()->AddComponent<CanvasGroup>();
    group->m_interactable = false;
    // The button learns of the group's change during the frame, so the state and the color are
    // read only after this tick.
    world.Tick();
    EXPECT_EQ(button->CurrentState(), Selectable::State::Disabled);
    EXPECT_EQ(image->TintColor(), button->m_disabledColor);
    Tap({200, 400});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TogglesFlipAndAGroupKeepsOneOn) {
    auto* groupOwner = Element("Tabs", {0, 0}, {400, 100});
    auto* group = groupOwner->GetGameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The tabs are centered at x 100, 200 and 300 on the screen, each 80 px wide, so a tap at
        // x 300 can only land on tab 2.
        Image* bg = ImageAt(("Tab" + std::to_string(i)).c_str(), {-100.0f + 100.0f * float(i), 0}, {80, 80}, groupOwner->GetGameObject());
        Image* check = ImageAt("Check", {0, 0}, {20, 20}, bg->GetGameObject());
        // The check mark covers the middle of its tab. Taking it out of raycasts makes the tab's
        // own image the element that is hit.
        check->m_raycastTarget = false;
        auto* t = bg->GetGameObject()->AddComponent<Toggle>();
        t->m_graphic = check;
        // The starting state is set silently and before the subscription below, so the list of
        // changes holds only what the taps cause. Tab 0 starts on.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        // The index is captured by value because it changes with the loop; the list is shared by
        // reference.
        t->OnValueChanged().Subscribe([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    world.Tick();
    Tap({300, 400});  // the third tab
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_FALSE(toggles[0]->IsOn());
    // The order matters to listeners: the old toggle reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_FALSE(toggles[0]->m_graphic->Enabled());
    EXPECT_TRUE(toggles[2]->m_graphic->Enabled());
    Tap({300, 400});  // the group keeps its only toggle on
    EXPECT_TRUE(toggles[2]->IsOn());

    // With this set, the same tap that was refused above turns off the last toggle and leaves the
    // group with none on.
    group->m_allowSwitchOff = true;
    Tap({300, 400});
    EXPECT_FALSE(toggles[2]->IsOn());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(EventSystemTest, WorldSpriteCollidersGetTheSameEventsWhenNoUiIsInTheWay) {
    auto* camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({0, 0, -10});
    camera->m_orthographicSize = 4.0f;  // 800 px high: 100 px per unit; 400 px wide: 2 units each side
    GameObject* star = world.CreateGameObject("Star");
    star->GetTransform()->SetPosition({1, 1, 0});
    star->AddComponent<CircleCollider2D>()->m_radius = 0.5f;
    // This order puts the star in front of the board, which gets no sprite renderer and lies
    // behind it at the same point.
    star->AddComponent<SpriteRenderer>()->m_sortingOrder = 5;
    Record(star);
    GameObject* board = world.CreateGameObject("Board");
    // 4 by 8 units is just what the camera sees, so a tap anywhere on the screen that misses the
    // star meets the board.
    board->AddComponent<BoxCollider2D>()->m_size = {4, 8};
    Record(board);

    Tap({300, 500});  // world (1, 1): the star, drawn in front of the board
    EXPECT_EQ(log, (std::vector<std::string>{"Star:down", "Star:up", "Star:click"}));
    log.clear();
    // The radius of 0.5 units is 50 px, so 45 px off the center is a hit and 60 px is a miss.
    Tap({300 + 45, 500});  // inside the circle's radius
    Tap({300 + 60, 500});  // outside it: the board
    EXPECT_EQ(log, (std::vector<std::string>{"Star:down", "Star:up", "Star:click", "Board:down", "Board:up", "Board:click"}));

    // UI in front of the world takes the pointer.
    log.clear();
    // An offset of (100, 100) from the screen's center is (300, 500), right over the star.
    Record(ImageAt("Hud", {100, 100}, {50, 50})->GetGameObject());
    Tap({300, 500});
    EXPECT_EQ(log, (std::vector<std::string>{"Hud:down", "Hud:up", "Hud:click"}));

    // A full-screen blocker: an invisible raycast target over everything.
    log.clear();
    // Anchors at opposite corners with no extra size make the rect as large as the canvas.
    RectTransform* blockerRect = Element("Blocker", {0, 0}, {0, 0}, nullptr, {0, 0}, {1, 1});
    blockerRect->GetGameObject()->AddComponent<Image>()->m_color = Color::Clear();
    // The board lies under this point as well. The log stays empty, so a UI hit without a handler
    // still keeps the pointer from the world.
    Tap({10, 10});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Events().Raycast({10, 10}).gameObject.Get(), blockerRect->GetGameObject());
}

}  // namespace
}  // namespace engine::testing_ui
