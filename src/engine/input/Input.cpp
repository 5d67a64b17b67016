/*
 * Collects raw input between frames and turns it into one frame's state in two stages. The Queue
 * calls only append to queue_; BeginFrame empties it in one go, updating touches, buttons, keys
 * and wheel, and Deliver later replays the same frame's pointer events and key presses to
 * listeners. Polled state is therefore already final for the frame when the first listener hears
 * of an event. touches_ and lastPositions_ run in parallel, so each insertion or removal must be
 * made in both.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/World.h"

namespace engine {

const char* ToString(PointerEvent::Kind kind) {
    switch (kind) {
        case PointerEvent::Kind::Down: return "Down";
        case PointerEvent::Kind::Move: return "Move";
        case PointerEvent::Kind::Up: return "Up";
        case PointerEvent::Kind::Cancel: return "Cancel";
    }
    return "?";
}

Input::Input(World& world) : world_(world) {
    world_.RunInPhase(FramePhase::Time, this);
    world_.RunInPhase(FramePhase::Input, this);
    focus_ = ScopedSubscription<bool>(world_.FocusChanged, [this](bool focused) {
        if (!focused) ReleaseEverything();
    });
}

// Changes no state itself: it queues the releases, so they pass through BeginFrame like real ones.
// That also makes it fine to walk held_ here, since QueueKey touches only queue_.
void Input::ReleaseEverything() {
    for (const Touch& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            QueuePointer({PointerEvent::Kind::Cancel, t.fingerId, t.position});
    // Button index to pointer id: 0 gives -1, 1 gives -2, 2 gives -3. ApplyPointer does the
    // reverse.
    for (int button = 0; button < 3; ++button)
        if (buttons_[button].held) QueuePointer({PointerEvent::Kind::Cancel, -button - 1, mousePosition_});
    for (KeyCode key : held_) QueueKey(key, false);
}

Input::~Input() { world_.RemoveFromPhases(this); }

void Input::QueuePointer(PointerEvent e) { queue_.push_back({Queued::Type::Pointer, e}); }

void Input::QueueKey(KeyCode key, bool down) {
    Queued q{Queued::Type::Key, {}};
    q.key = key;
    q.down = down;
    queue_.push_back(q);
}

void Input::QueueWheel(float delta, Vector2 position) {
    Queued q{Queued::Type::Wheel, {}};
    q.pointer.position = position;
    q.wheel = delta;
    queue_.push_back(q);
}

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) throw IndexOutOfRangeException();
    return touches_[static_cast<size_t>(index)];
}

// May return a touch that ended this frame. ApplyPointer keeps at most one entry per finger id, so
// the first match is the only one.
std::optional<Touch> Input::FindTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return t;
    return std::nullopt;
}

// The range test comes first, so a bad button number reads as false instead of indexing past
// buttons_; GetTouch throws for a bad index.
bool Input::GetMouseButton(int button) const { return button >= 0 && button < 3 && buttons_[button].held; }
bool Input::GetMouseButtonDown(int button) const { return button >= 0 && button < 3 && buttons_[button].down; }
bool Input::GetMouseButtonUp(int button) const { return button >= 0 && button < 3 && buttons_[button].up; }

void Input::OnFrame(FramePhase phase) {
    if (phase == FramePhase::Time) BeginFrame();
    if (phase == FramePhase::Input) Deliver();
}

void Input::BeginFrame() {
    frameEvents_.clear();
    frameKeyPresses_.clear();
    down_.clear();
    up_.clear();
    for (ButtonState& b : buttons_) b.down = b.up = false;
    scroll_ = 0.0f;

    // Ended touches have been visible for one whole frame by now. They must go before
    // lastPositions_ is rebuilt, or the two lists would no longer line up.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    lastPositions_.clear();
    for (const Touch& t : touches_) lastPositions_.push_back(t.position);

    // Taken before applying, so that a handler queueing more input from
    // within this frame's delivery lands in the next frame.
    std::vector<Queued> queued;
    queued.swap(queue_);
    for (const Queued& q : queued) {
        switch (q.type) {
            case Queued::Type::Pointer:
                // Recorded even when ApplyPointer ignores the event, so listeners may receive a
                // move or up that changed no touch.
                frameEvents_.push_back(q.pointer);
                ApplyPointer(q.pointer);
                break;
            case Queued::Type::Key:
                if (q.down) {
                    // Held keys repeat on some platforms; only the first press counts.
                    if (held_.insert(q.key).second) {
                        down_.insert(q.key);
                        frameKeyPresses_.push_back(q.key);
                    }
                } else if (held_.erase(q.key)) {
                    // Only a key that was held can go up. A press and release taken in the same
                    // frame leaves the key in both down_ and up_, but not in held_.
                    up_.insert(q.key);
                }
                break;
            case Queued::Type::Wheel:
                // Several notches in one frame add up: 1, 1 and -1 give 1. The position kept is
                // that of the last one.
                scroll_ += q.wheel;
                scrollPosition_ = q.pointer.position;
                break;
        }
    }
}

void Input::ApplyPointer(const PointerEvent& e) {
    mousePosition_ = e.position;
    using Kind = PointerEvent::Kind;
    if (e.pointerId < 0) {
        const int button = -e.pointerId - 1;
        if (button >= 3) return;
        ButtonState& b = buttons_[button];
        if (e.kind == Kind::Down && !b.held) b.held = b.down = true;
        // A cancel looks like a release to polling; only the delivered event tells them apart.
        if ((e.kind == Kind::Up || e.kind == Kind::Cancel) && b.held) {
            b.held = false;
            b.up = true;
        }
        return;
    }

    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.pointerId; });
    const bool live = it != touches_.end() && it->phase != TouchPhase::Ended && it->phase != TouchPhase::Canceled;
    if (e.kind == Kind::Down) {
        if (live) return;  // a second down for a finger already down changes nothing
        if (it != touches_.end()) {
            // The same finger id went up and down again within one frame: the new press replaces it.
            lastPositions_.erase(lastPositions_.begin() + (it - touches_.begin()));
            touches_.erase(it);
        }
        touches_.push_back(Touch{e.pointerId, e.position, e.position, {}, TouchPhase::Began});
        lastPositions_.push_back(e.position);
        return;
    }
    if (!live) return;  // moves and ups of fingers that never went down
    // Movement is measured from the start of the frame, not from the previous event: from x 10,
    // moves to 14 and then 19 give deltas of 4 and then 9.
    const Vector2 last = lastPositions_[static_cast<size_t>(it - touches_.begin())];
    it->position = e.position;
    it->deltaPosition = e.position - last;
    // A finger that went down this frame stays Began however far it moves, and a move that ends
    // where the frame started does not by itself set Moved.
    if (e.kind == Kind::Move && it->phase != TouchPhase::Began && !(it->deltaPosition == Vector2{})) it->phase = TouchPhase::Moved;
    if (e.kind == Kind::Up) it->phase = TouchPhase::Ended;
    if (e.kind == Kind::Cancel) it->phase = TouchPhase::Canceled;
}

// All pointer events go out before any key. Input queued by a listener goes to queue_, so the
// lists walked here do not change.
void Input::Deliver() {
    for (const PointerEvent& e : frameEvents_) PointerRaised.Raise(e);
    for (KeyCode key : frameKeyPresses_) {
        KeyPressed.Raise(key);
        if (key == KeyCode::Escape) BackPressed.Raise();
    }
}

}  // namespace engine
