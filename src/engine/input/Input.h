#pragma once
// The player's input of one frame: pointers (mouse and touches), keys and the
// mouse wheel. A World system: `world.System<Input>()`.
//
// The platform (the desktop player's SDL events, the scripted player) queues
// what happened between frames with the Queue* calls. At the start of the
// next frame (the Time phase) the queue becomes that frame's input, so that
// Update can poll it: touches with their phases, the mouse, keys held, pressed
// or released this frame, the wheel's delta. Then, in the Input phase (after
// every Update and before LateUpdate: "updates, then drag events, then the late
// update"), the frame's events are delivered: PointerRaised for each pointer
// event in order (the UI event system turns them into down, up, click and drag
// events; it may also read PointerEvents() in the same phase), KeyPressed for
// each key that went down, and BackPressed when Escape (or a device back key)
// went down.
//
// Pointer ids: the mouse's buttons are MouseLeft (-1), MouseRight (-2) and
// MouseMiddle (-3); touches are 0, 1, 2... as the platform numbers them, so
// several can be down at once (pinch). Positions are screen pixels with (0,0)
// at the top left.
//
// Focus: when the window loses focus, what is held is let go (fingers and
// mouse buttons cancel, keys go up) in the next frame, since the platform
// will not report their release to an unfocused window.
//
// Back: the screen layer subscribes to BackPressed and presses the current
// screen's own back button (if it has one); the engine never pops anything
// itself, because each back handler has its own side effects.
#include <optional>
#include <set>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/event/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

class World;

struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Move;
    int pointerId = 0;
    Vector2 position;  // screen pixels, (0,0) top left
};

const char* ToString(PointerEvent::Kind kind);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // now
    Vector2 pressPosition;  // where this finger went down
    Vector2 deltaPosition;  // moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input : public IFrameSystem {
public:
    static constexpr int MouseLeft = -1;
    static constexpr int MouseRight = -2;
    static constexpr int MouseMiddle = -3;

    explicit Input(World& world);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // --- fed by the platform between frames ------------------------------------
    void QueuePointer(PointerEvent e);
    void QueueKey(KeyCode key, bool down);
    // Wheel: positive is away from the player (zoom in), in notches.
    void QueueWheel(float delta, Vector2 position);
    // Everything queued but not yet taken by a frame, in order (recordings read it).
    struct Queued {
        enum class Type { Pointer, Key, Wheel } type;
        PointerEvent pointer;  // a wheel's position is pointer.position
        KeyCode key = KeyCode::None;
        bool down = false;
        float wheel = 0.0f;
    };
    const std::vector<Queued>& Pending() const { return queue_; }
    bool HasQueued() const { return !queue_.empty(); }

    // --- read during the frame ---------------------------------------------------
    // This frame's pointer events, in the order they happened.
    const std::vector<PointerEvent>& PointerEvents() const { return frameEvents_; }

    // Fingers down this frame, plus those that ended this frame (phase Ended
    // or Canceled), in the order they went down. Mouse buttons are not touches.
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // Fails with an index-out-of-range error for a bad index.
    Touch GetTouch(int index) const;
    std::optional<Touch> FindTouch(int fingerId) const;

    // Where the mouse (or, without one, the last touch) is.
    Vector2 MousePosition() const { return mousePosition_; }
    // 0 left, 1 right, 2 middle: held, went down this frame, went up this frame.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    bool GetKey(KeyCode key) const { return held_.contains(key); }
    bool GetKeyDown(KeyCode key) const { return down_.contains(key); }
    bool GetKeyUp(KeyCode key) const { return up_.contains(key); }
    bool AnyKeyDown() const { return !down_.empty(); }

    // The wheel's movement this frame and where the pointer was.
    float MouseScrollDelta() const { return scroll_; }
    Vector2 ScrollPosition() const { return scrollPosition_; }

    // --- delivered in the Input phase ----------------------------------------------
    Event<const PointerEvent&> PointerRaised;
    Event<KeyCode> KeyPressed;
    Event<> BackPressed;

    void OnFrame(FramePhase phase) override;

private:
    struct ButtonState {
        bool held = false, down = false, up = false;
    };

    void BeginFrame();
    void ReleaseEverything();
    void ApplyPointer(const PointerEvent& e);
    void Deliver();

    World& world_;
    ScopedSubscription<bool> focus_;
    std::vector<Queued> queue_;
    std::vector<PointerEvent> frameEvents_;
    std::vector<KeyCode> frameKeyPresses_;
    std::vector<Touch> touches_;
    std::vector<Vector2> lastPositions_;  // each touch's position at the start of the frame
    std::set<KeyCode> held_, down_, up_;
    ButtonState buttons_[3];
    Vector2 mousePosition_;
    float scroll_ = 0.0f;
    Vector2 scrollPosition_;
};

}  // namespace engine
