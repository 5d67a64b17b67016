#pragma once
// What the event system tells a handler about one pointer (a mouse button or
// a finger). Positions are screen pixels with (0, 0) at the BOTTOM-left (the
// camera's screen space; the platform's top-left positions are converted).
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

class PointerEventData {
public:
    int pointerId = 0;
    Vector2 position;       // now
    Vector2 pressPosition;  // where it went down
    Vector2 delta;          // moved since the last event of this pointer
    int clickCount = 0;     // consecutive clicks on the same object (double tap = 2)
    Vector2 scrollDelta;    // the wheel's movement, for scroll handlers
    bool dragging = false;
    bool eligibleForClick = false;
    bool used = false;      // a handler may mark the event used

    // The object that took the pointer down (its press handler), the one under
    // the pointer when it went down, the one receiving drag events.
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerCurrentRaycast;
    Ref<GameObject> pointerPressRaycast;
    Ref<GameObject> pointerDrag;
    // Where the current hit is in world space (screen pixels for UI; world
    // units for a collider hit).
    Vector3 worldPosition;

    void Use() { used = true; }
};

}  // namespace engine
