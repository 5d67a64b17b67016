#pragma once
// Scrolls m_content inside m_viewport (its own rect when not set) by drag.
//
// While dragged the content follows the pointer (in canvas units); beyond the
// edges Elastic movement lets it go with resistance and springs it back
// (m_elasticity seconds, roughly), Clamped stops it at the edges, Unrestricted
// lets it go anywhere. Released, it keeps its velocity and slows down by
// m_decelerationRate per second (0.135: to 13.5 % in a second) when
// m_inertia is on. NormalizedPosition is 0..1 over the scrollable range
// (x: 0 the left edge, y: 0 the bottom). SnapTo moves an item of the content
// to the viewport's center (clamped to the range), at once or over seconds.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // --- scene fields ---------------------------------------------------------
    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_scrollSensitivity = 60.0f;  // canvas units per wheel notch
    Event<Vector2> m_onValueChanged;  // the normalized position
    // ----------------------------------------------------------------------------

    RectTransform* Content() const { return m_content.Get(); }
    RectTransform* Viewport() const;
    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement();
    bool Dragging() const { return dragging_; }

    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v);
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);

    // Moves the content so that `item` (a descendant of the content) is centered
    // in the viewport, clamped to the scrollable range; over `seconds` (eased
    // out) or at once with 0. A drag stops the snap.
    void SnapTo(RectTransform* item, float seconds = 0.0f);
    bool Snapping() const { return snapTime_ < snapDuration_; }

    // The content's and viewport's bounds in viewport-local units.
    Rect ContentBounds();
    Rect ViewBounds();

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    // The wheel scrolls the content (vertically, or horizontally when only that
    // is allowed); away from the player shows what is above.
    void OnScroll(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<ScrollRect>& t);

protected:
    void LateUpdate() override;

private:
    // How far the content is outside the allowed range if moved by `delta`.
    Vector2 CalculateOffset(Vector2 delta);
    // Moves the content along the axes the player may drag (the scroll's locks).
    void SetContentAnchoredPosition(Vector2 p);
    // Moves the content as given, raising the value-changed event.
    void MoveContent(Vector2 p);
    void SetNormalizedPositionOnAxis(int axis, float value);
    bool ScreenToViewportLocal(Vector2 screen, Vector2& local);

    bool dragging_ = false;
    Vector2 velocity_;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    Vector2 snapFrom_;
    Vector2 snapTo_;
    float snapTime_ = 0.0f;
    float snapDuration_ = 0.0f;
};

}  // namespace engine
