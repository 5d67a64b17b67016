#pragma once
// Turns the frame's pointer events into UI and world pointer events (a World
// system: world.System<EventSystem>(), running in FramePhase::Input, after
// the updates and before the late update).
//
// Per pointer (mouse button or finger, each with its own state):
//   down  -> raycast; IPointerDownHandler on the hit or its nearest parent
//            that handles it (that object becomes the press target; without
//            one the click handler's object is);
//            the drag target (nearest IDragHandler) is remembered.
//   move  -> once the pointer moved more than DragThreshold pixels from its
//            press: IBeginDragHandler then IDragHandler on the drag target;
//            later moves: IDragHandler.
//   up    -> IPointerUpHandler on the press target; IPointerClickHandler when
//            the object under the pointer now has the same click handler as at
//            the press and no drag happened; IEndDragHandler when dragging.
//   cancel-> up and end drag, no click.
//   wheel -> IScrollHandler under the pointer.
//
// Raycast, front to back: canvases by sorting order (highest first), then by
// creation order (the later created in front); inside a canvas the later in
// hierarchy order is in front. Hit: an active, enabled Graphic with
// m_raycastTarget whose rect contains the point, inside every RectMask2D
// above it, and not under a CanvasGroup with m_blocksRaycasts false. A hit
// under a CanvasGroup with m_interactable false still blocks, but gets no
// events. When no UI element is hit, the main camera's world point is tested
// against the enabled 2D colliders (Physics2D), front first, and the
// collider's object receives the same events.
//
// Input comes from engine::Input (PointerEvents of the frame) once that
// system exists in the world; Feed() injects one directly (tests, tools).
// Positions fed are screen pixels with (0, 0) at the TOP-left, like the
// platform's; handlers get bottom-left positions (PointerEventData.h).
#include <map>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class World;
class GameObject;
class Graphic;
class Canvas;

class EventSystem : public IFrameSystem {
public:
    enum class PointerAction { Down, Move, Up, Cancel };

    struct RaycastResult {
        Ref<GameObject> gameObject;
        Graphic* graphic = nullptr;  // null for a collider hit
        bool interactable = true;    // false under a non-interactable canvas group
        Vector3 worldPosition;
    };

    explicit EventSystem(World& world);
    ~EventSystem() override;

    static constexpr float DefaultDragThreshold = 10.0f;
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
    // False: pointers are ignored (a modal flow can switch input off).
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // One pointer event, top-left screen pixels; handled at once.
    void Feed(PointerAction action, int pointerId, Vector2 topLeftPosition);
    // The mouse wheel at a top-left screen point: IScrollHandler on the hit or
    // its nearest parent that handles it.
    void FeedScroll(float delta, Vector2 topLeftPosition);

    // Everything under a bottom-left screen point, front first (UI, then colliders).
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The front-most hit, or an empty result.
    RaycastResult Raycast(Vector2 screenPoint) const;
    // The front-most UI element under the point is this object or a child of it.
    bool IsPointerOver(const GameObject* object, Vector2 screenPoint) const;

    // A pointer currently down (or dragging), or null.
    const PointerEventData* Pointer(int pointerId) const;
    bool AnyPointerDown() const { return !pointers_.empty(); }

    void OnFrame(FramePhase phase) override;

private:
    void Down(PointerEventData& data);
    void Move(PointerEventData& data, Vector2 position);
    void Up(PointerEventData& data, bool cancelled);

    World& world_;
    float dragThreshold_ = DefaultDragThreshold;
    bool enabled_ = true;
    std::map<int, PointerEventData> pointers_;
    struct LastClick {
        Ref<GameObject> object;
        int count = 0;
        double time = -1.0;
    };
    std::map<int, LastClick> lastClicks_;
};

}  // namespace engine
