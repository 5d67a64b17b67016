/*
 * Turns queued pointer and wheel input into handler calls on UI elements and collider objects.
 * OnFrame passes the frame's events to Feed, which flips them to bottom-left coordinates, keeps
 * one entry per pressed pointer in pointers_ and hands over to Down, Move and Up. Down raycasts
 * and stores the press and drag targets in that entry; Move and Up work from those targets, so a
 * drag keeps its object wherever the pointer goes. lastClicks_ is kept apart because click counts
 * must outlive the press.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/render/Physics2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr double DoubleClickSeconds = 0.5;

// The nearest object from `object` up that has a component implementing I.
template <typename I>
GameObject* FindHandler(GameObject* object) {
    for (GameObject* g = object; g; g = g->ParentObject()) {
        // An inactive object is passed over, but the search goes on with its parents.
        if (!g->ActiveInHierarchy()) continue;
        for (auto& c : g->Components())
            if (!c->IsDestroyPending() && c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get())) return g;
    }
    return nullptr;
}

// Calls `call` on every enabled component of `object` implementing I; false when none.
template <typename I, typename F>
bool Execute(GameObject* object, F call) {
    if (!object || object->IsDestroyed()) return false;
    bool any = false;
    auto components = object->Components();  // handlers may add or remove components
    for (auto& c : components) {
        // Checked again for each component, because a handler called earlier in this loop may have
        // destroyed or disabled a later one.
        if (c->IsDestroyPending() || !c->IsActiveAndEnabled()) continue;
        if (I* handler = dynamic_cast<I*>(c.get())) {
            any = true;
            // An exception from one handler is logged, and the remaining components still get the
            // event. The throwing handler counts as found, since `any` is already set.
            try {
                call(*handler);
            } catch (const std::exception& e) {
                Log::Error("EventSystem", "{} failed: {}", World::Describe(c.get()), e.what());
            }
        }
    }
    return any;
}
}  // namespace

EventSystem::EventSystem(World& world) : world_(world) { world_.RunInPhase(FramePhase::Input, this); }

// Undoes the constructor's registration, so that the world does not call a destroyed system in its
// next Input phase.
EventSystem::~EventSystem() { world_.RemoveFromPhases(this); }

void EventSystem::OnFrame(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // This frame's pointer events of engine::Input, in order (copied: a handler may queue more).
    const std::vector<PointerEvent> events = world_.System<Input>().PointerEvents();
    for (const PointerEvent& e : events) {
        switch (e.kind) {
            case PointerEvent::Kind::Down: Feed(PointerAction::Down, e.pointerId, e.position); break;
            case PointerEvent::Kind::Move: Feed(PointerAction::Move, e.pointerId, e.position); break;
            case PointerEvent::Kind::Up: Feed(PointerAction::Up, e.pointerId, e.position); break;
            case PointerEvent::Kind::Cancel: Feed(PointerAction::Cancel, e.pointerId, e.position); break;
        }
    }
    const Input& input = world_.System<Input>();
    if (input.MouseScrollDelta() != 0.0f) FeedScroll(input.MouseScrollDelta(), input.ScrollPosition());
}

void EventSystem::FeedScroll(float delta, Vector2 topLeftPosition) {
    if (!enabled_) return;
    PointerEventData data;
    data.pointerId = Input::MouseLeft;
    // Flips y from top-left to bottom-left: on a screen 1920 high, y 100 becomes 1820.
    data.position = data.pressPosition = {topLeftPosition.x, float(Screen::Height()) - topLeftPosition.y};
    data.scrollDelta = {0.0f, delta};
    const RaycastResult hit = Raycast(data.position);
    // A front-most hit under a non-interactable group swallows the wheel; nothing behind it is
    // tried.
    if (!hit.interactable || !hit.gameObject) return;
    data.pointerCurrentRaycast = hit.gameObject;
    if (GameObject* target = FindHandler<IScrollHandler>(hit.gameObject.Get()))
        Execute<IScrollHandler>(target, [&](auto& h) { h.OnScroll(data); });
}

std::vector<EventSystem::RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> out;
    std::vector<IDrawable*> drawables = world_.System<RenderSystem>().Sorted();
    // Drawables come in drawing order, back to front, so both this loop and the one over elements
    // run in reverse to put the front-most hit first.
    for (auto it = drawables.rbegin(); it != drawables.rend(); ++it) {
        auto* canvas = dynamic_cast<Canvas*>(*it);
        if (!canvas || !canvas->IsActiveAndEnabled()) continue;
        // Layout is brought up to date before the hit test, so that the rects match changes made
        // earlier in the frame.
        canvas->UpdateLayout();
        std::vector<Canvas::Element> elements = canvas->Elements();
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            if (!e->graphic->m_raycastTarget || !e->blocksRaycasts) continue;
            if (e->clip && !e->clip->Contains(screenPoint)) continue;
            RectTransform* rect = e->graphic->GetRectTransform();
            if (!rect || !Canvas::RectangleContainsScreenPoint(rect, screenPoint)) continue;
            out.push_back({Ref<GameObject>(e->graphic->GetGameObject()), e->graphic, e->interactable,
                           {screenPoint.x, screenPoint.y, 0.0f}});
        }
    }
    // Colliders are appended after the UI hits, so Raycast, which takes the first entry, returns
    // one only when no UI element was hit.
    if (const Camera* camera = Camera::Main()) {
        const Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
        for (Collider2D* c : world_.System<Physics2D>().OverlapPointAll({world.x, world.y}))
            out.push_back({Ref<GameObject>(c->GetGameObject()), nullptr, true, {world.x, world.y, 0.0f}});
    }
    return out;
}

EventSystem::RaycastResult EventSystem::Raycast(Vector2 screenPoint) const {
    auto all = RaycastAll(screenPoint);
    return all.empty() ? RaycastResult{} : all.front();
}

bool EventSystem::IsPointerOver(const GameObject* object, Vector2 screenPoint) const {
    const RaycastResult hit = Raycast(screenPoint);
    GameObject* g = hit.gameObject.Get();
    if (!g || !object) return false;
    return g == object || g->GetTransform()->IsChildOf(object->GetTransform());
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::Feed(PointerAction action, int pointerId, Vector2 topLeftPosition) {
    if (!enabled_) return;
    const Vector2 position{topLeftPosition.x, float(Screen::Height()) - topLeftPosition.y};
    auto it = pointers_.find(pointerId);
    switch (action) {
        case PointerAction::Down: {
            if (it != pointers_.end()) Up(it->second, true);  // a lost release: the old press ends quietly
            PointerEventData data;
            data.pointerId = pointerId;
            data.position = data.pressPosition = position;
            // Down works on the stored entry, not the local copy, so the targets it sets and
            // changes made by handlers are there for later moves.
            PointerEventData& stored = pointers_[pointerId] = data;
            Down(stored);
            break;
        }
        case PointerAction::Move:
            if (it != pointers_.end()) Move(it->second, position);
            break;
        case PointerAction::Up:
        case PointerAction::Cancel:
            if (it == pointers_.end()) break;
            // A release at a new position is first played as a move, so a drag handler sees the
            // final point before the drag ends.
            if (it->second.position != position) Move(it->second, position);
            it = pointers_.find(pointerId);  // a handler may have fed events itself
            if (it == pointers_.end()) break;
            {
                // The entry is copied and erased before Up runs, so handlers called from there no
                // longer find this pointer through Pointer(), and a new press they feed under the
                // same id is not erased afterwards.
                PointerEventData data = it->second;
                pointers_.erase(it);
                Up(data, action == PointerAction::Cancel);
            }
            break;
    }
}

void EventSystem::Down(PointerEventData& data) {
    const RaycastResult hit = Raycast(data.position);
    GameObject* target = hit.interactable ? hit.gameObject.Get() : nullptr;
    data.pointerCurrentRaycast = data.pointerPressRaycast = hit.gameObject;
    data.worldPosition = hit.worldPosition;
    data.eligibleForClick = true;
    data.delta = {};
    // A press on nothing, or on a non-interactable hit, stays recorded as a pointer that is down,
    // but has no press or drag target, so its later moves only update the position.
    if (!target) return;

    GameObject* press = FindHandler<IPointerDownHandler>(target);
    GameObject* clickHandler = FindHandler<IPointerClickHandler>(target);
    // Without a down handler the click handler's object stands in, giving Up an object to notify
    // and to compare for the click.
    if (!press) press = clickHandler;
    data.pointerPress = press;
    data.pointerDrag = FindHandler<IDragHandler>(target);
    // The id is copied before handlers run: one that feeds a release erases the entry `data`
    // refers to, and the count check below then skips the press.
    const int id = data.pointerId;
    if (GameObject* drag = data.pointerDrag.Get())
        Execute<IInitializePotentialDragHandler>(drag, [&](auto& h) { h.OnInitializePotentialDrag(data); });
    if (press && pointers_.count(id))
        Execute<IPointerDownHandler>(press, [&](auto& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(PointerEventData& data, Vector2 position) {
    // Must come before the position is overwritten, since it is the step from the previous
    // position.
    data.delta = position - data.position;
    data.position = position;
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging) {
        // Measured from the press, not from the last move, so slow movement adds up. With a
        // threshold of 10, two moves of 6 pixels the same way give 6 (no drag yet), then 12 (drag
        // starts); exactly 10 starts it too.
        if ((position - data.pressPosition).Magnitude() < dragThreshold_) return;
        data.dragging = true;
        // Stays false for the rest of this press, so dragging back to the start does not click.
        data.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(data); });
    }
    // Read again because OnBeginDrag may have destroyed or cleared the drag target.
    if ((drag = data.pointerDrag.Get())) Execute<IDragHandler>(drag, [&](auto& h) { h.OnDrag(data); });
}

void EventSystem::Up(PointerEventData& data, bool cancelled) {
    const RaycastResult hit = Raycast(data.position);
    data.pointerCurrentRaycast = hit.gameObject;
    data.worldPosition = hit.worldPosition;
    GameObject* press = data.pointerPress.Get();
    if (press) Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data); });

    GameObject* now = hit.interactable ? hit.gameObject.Get() : nullptr;
    GameObject* clickNow = now ? FindHandler<IPointerClickHandler>(now) : nullptr;
    if (!cancelled && data.eligibleForClick && press && clickNow == press) {
        LastClick& last = lastClicks_[data.pointerId];
        const double t = Time::UnscaledTimeAsDouble();
        // The gap is measured from the previous click, so a series can go on past two. Clicks on
        // one object at 1.0, 1.4 and 1.8 seconds count 1, 2, 3; one at 2.5 comes 0.7 later and
        // starts again at 1.
        last.count = (last.object.Get() == press && t - last.time <= DoubleClickSeconds) ? last.count + 1 : 1;
        last.object = press;
        last.time = t;
        data.clickCount = last.count;
        Execute<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        // Cleared before the call, so OnEndDrag already sees dragging as false.
        data.dragging = false;
        if (GameObject* drag = data.pointerDrag.Get())
            Execute<IEndDragHandler>(drag, [&](auto& h) { h.OnEndDrag(data); });
    }
}

}  // namespace engine
