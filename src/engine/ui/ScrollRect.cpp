/*
 * Scrolls a content rect inside a viewport by drag, wheel, inertia or timed snap. The pointer
 * handlers and LateUpdate work out a wanted anchored position, using CalculateOffset to find how
 * far the content would leave the view uncovered. SetContentAnchoredPosition then holds locked
 * axes still, and MoveContent applies the result and raises the change event. The handlers share
 * velocity, drag and snap state with LateUpdate, which measures velocity during a drag and spends
 * it after release.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_ENUM(engine::ScrollRect::MovementType, {{"Unrestricted", engine::ScrollRect::MovementType::Unrestricted},
                                                        {"Elastic", engine::ScrollRect::MovementType::Elastic},
                                                        {"Clamped", engine::ScrollRect::MovementType::Clamped}})
ENGINE_REGISTER_COMPONENT(engine::ScrollRect, "ScrollRect")

namespace engine {

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    t.Field("m_content", &ScrollRect::m_content)
        .Field("m_viewport", &ScrollRect::m_viewport)
        .Field("m_horizontal", &ScrollRect::m_horizontal)
        .Field("m_vertical", &ScrollRect::m_vertical)
        .Field("m_movementType", &ScrollRect::m_movementType)
        .Field("m_elasticity", &ScrollRect::m_elasticity)
        .Field("m_inertia", &ScrollRect::m_inertia)
        .Field("m_decelerationRate", &ScrollRect::m_decelerationRate)
        .Field("m_scrollSensitivity", &ScrollRect::m_scrollSensitivity)
        .Field("m_onValueChanged", &ScrollRect::m_onValueChanged);
}

namespace {
// How far a drag beyond the edge moves the content: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // An empty view would otherwise cause a division by zero.
    if (viewSize <= 0) return 0;
    // The result keeps the sign of the input and approaches the view size without reaching it. In
    // a view of 100, stretching by 100 gives about 35.5.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target (the classic smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps a smooth time of zero from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x). It shrinks fast enough for large x that a very long frame ends near
    // the target instead of blowing up.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // True when the step has passed the target from either side. The value is then set to the
    // target, which also makes the velocity zero.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = dt > 0 ? (result - target) / dt : 0.0f;
    }
    return result;
}
}  // namespace

RectTransform* ScrollRect::Viewport() const {
    // Without an assigned viewport, the object's own rect is the view.
    if (RectTransform* v = m_viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::StopMovement() { velocity_ = {}; }

Rect ScrollRect::ViewBounds() {
    RectTransform* view = Viewport();
    return view ? view->GetRect() : Rect{};
}

Rect ScrollRect::ContentBounds() {
    RectTransform* content = m_content.Get();
    RectTransform* view = Viewport();
    if (!content || !view) return {};
    // Going through world space brings the content's scale and any objects between it and the
    // viewport into the bounds.
    const auto corners = content->GetWorldCorners();
    // The inverted start values make the first corner set all four bounds.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& c : corners) {
        const Vector3 p = view->InverseTransformPoint(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    Rect b{x0, y0, x1 - x0, y1 - y0};
    // Content smaller than the view counts as the view's size, grown around its pivot.
    const Rect v = ViewBounds();
    const Vector2 pivot = content->m_pivot;
    // The padding decides where short content rests. Content 60 wide in a view of 100 with pivot 0
    // is extended only to the right, so aligning the bounds puts it at the left edge. With pivot 1
    // it is extended to the left and rests at the right.
    if (b.width < v.width) {
        const float excess = v.width - b.width;
        b.x -= excess * pivot.x;
        b.width = v.width;
    }
    if (b.height < v.height) {
        const float excess = v.height - b.height;
        b.y -= excess * pivot.y;
        b.height = v.height;
    }
    return b;
}

// Returns the correction to add after moving the content by delta so that it covers the view
// again. It is zero on locked axes and where no gap appears.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) {
    Vector2 offset;
    if (m_movementType == MovementType::Unrestricted) return offset;
    const Rect c = ContentBounds();
    const Rect v = ViewBounds();
    if (m_horizontal) {
        const float min = c.x + delta.x, max = c.x + c.width + delta.x;
        // With the view at 0 to 100 and content at 0 to 300, a delta of 20 leaves a gap on the
        // left and gives -20. A delta of -230 puts the right edge at 70 and gives 30. The padded
        // bounds are at least as large as the view, so only one side can show a gap, rounding
        // aside.
        if (min > v.x) offset.x = v.x - min;
        else if (max < v.x + v.width) offset.x = v.x + v.width - max;
    }
    if (m_vertical) {
        const float min = c.y + delta.y, max = c.y + c.height + delta.y;
        if (max < v.y + v.height) offset.y = v.y + v.height - max;
        else if (min > v.y) offset.y = v.y - min;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* content = m_content.Get();
    if (!content) return;
    const Vector2 old = content->AnchoredPosition();
    if (!m_horizontal) p.x = old.x;
    if (!m_vertical) p.y = old.y;
    MoveContent(p);
}

void ScrollRect::MoveContent(Vector2 p) {
    RectTransform* content = m_content.Get();
    // An unchanged position raises no event. After a move the normalized position is computed
    // afresh, so listeners get the new value.
    if (!content || p == content->AnchoredPosition()) return;
    content->SetAnchoredPosition(p);
    m_onValueChanged.Raise(NormalizedPosition());
}

bool ScrollRect::ScreenToViewportLocal(Vector2 screen, Vector2& local) {
    return Canvas::ScreenPointToLocalPointInRectangle(Viewport(), screen, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !m_content) return;
    // If the point can't be converted the drag never starts, and OnDrag ignores the moves that
    // follow.
    if (!ScreenToViewportLocal(eventData.position, pointerStartLocal_)) return;
    // OnDrag measures from these two start points instead of adding up event deltas, so
    // corrections at the edge do not build up and the content stays tied to the pointer.
    contentStartPosition_ = m_content->AnchoredPosition();
    dragging_ = true;
    // Drops a snap in progress, which would otherwise compete with the drag for the content's
    // position.
    snapDuration_ = snapTime_ = 0.0f;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !m_content) return;
    Vector2 local;
    if (!ScreenToViewportLocal(eventData.position, local)) return;
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // CalculateOffset expects a move relative to the current position, not to the start of the
    // drag.
    const Vector2 offset = CalculateOffset(position - m_content->AnchoredPosition());
    position += offset;
    // The offset has already brought the content back to the edge, and this lets part of the
    // overshoot through again. Pulled 100 too far right in a view of 100, it has an offset of -100
    // and ends about 35.5 past the edge.
    if (m_movementType == MovementType::Elastic) {
        const Rect v = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, v.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, v.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !m_content || dragging_) return;
    snapDuration_ = snapTime_ = 0.0f;
    // A positive wheel value lowers the content. When only horizontal scrolling is on, the same
    // wheel value moves it to the right instead.
    Vector2 delta{0.0f, -eventData.scrollDelta.y * m_scrollSensitivity};
    if (!m_vertical && m_horizontal) delta = {eventData.scrollDelta.y * m_scrollSensitivity, 0.0f};
    Vector2 position = m_content->AnchoredPosition() + delta;
    // The wheel never pulls past the ends, whatever the movement type.
    if (m_movementType != MovementType::Unrestricted) position += CalculateOffset(position - m_content->AnchoredPosition());
    velocity_ = {};
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = m_content.Get();
    if (!content) return;
    const float dt = Time::UnscaledDeltaTime();
    // Time must have passed, because the drag velocity below is divided by dt.
    if (dt <= 0) return;

    if (Snapping()) {
        // Capping the time makes the last step reach exactly 1 and land on snapTo_. Halfway
        // through, the eased value is already 0.75.
        snapTime_ = std::min(snapDuration_, snapTime_ + dt);
        const float t = snapTime_ / snapDuration_;
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // out-quad
        SetContentAnchoredPosition(Vector2::LerpUnclamped(snapFrom_, snapTo_, eased));
        velocity_ = {};
        // Keeps the snap's own movement from being measured as drag velocity later.
        prevPosition_ = content->AnchoredPosition();
        return;
    }

    const Vector2 offset = CalculateOffset({});
    // Content at rest and within bounds skips this work, and during a drag OnDrag alone places it.
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? position.x : position.y;
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            const float o = axis == 0 ? offset.x : offset.y;
            // Outside the bounds the spring takes over from inertia, starting with the velocity
            // the content arrived with. Inertia may thus carry elastic content past the edge
            // before it is pulled back.
            if (m_movementType == MovementType::Elastic && o != 0) {
                p = SmoothDamp(p, p + o, v, m_elasticity, dt);
                if (std::fabs(v) < 1.0f) v = 0;
            } else if (m_inertia) {
                // Raising the rate to the power dt makes the decay independent of frame rate: two
                // steps of 0.5 s slow it as much as one of 1 s. Below 1 unit per second the glide
                // stops.
                v *= std::pow(m_decelerationRate, dt);
                if (std::fabs(v) < 1.0f) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        // Inertia may have overshot in this step, so the new position is brought back to the edge
        // and the velocity on that axis is dropped.
        if (m_movementType == MovementType::Clamped) {
            const Vector2 clampOffset = CalculateOffset(position - content->AnchoredPosition());
            position += clampOffset;
            if (clampOffset.x != 0) velocity_.x = 0;
            if (clampOffset.y != 0) velocity_.y = 0;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && m_inertia) {
        const Vector2 now = content->AnchoredPosition();
        const Vector2 newVelocity = (now - prevPosition_) / dt;
        // Blends in the latest speed gradually, 20% of it for a frame of 0.02 s, so one jerky
        // frame does not decide the glide. Holding the pointer still lets the velocity fade before
        // release.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
    }
    // Must stay last, since the next frame's velocity is measured from here.
    prevPosition_ = content->AnchoredPosition();
}

Vector2 ScrollRect::NormalizedPosition() {
    const Rect c = ContentBounds();
    const Rect v = ViewBounds();
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        // Content that fits has no range to divide by, so the result is just 0 or 1. Otherwise 0
        // means the lower edges meet and 1 the upper ones: content starting at -50, 300 wide, in a
        // view from 0 to 100 gives 0.25.
        if (cSize <= vSize + 0.001f) return vMin > cMin ? 1.0f : 0.0f;
        return (vMin - cMin) / (cSize - vSize);
    };
    return {axis(c.x, c.width, v.x, v.width), axis(c.y, c.height, v.y, v.height)};
}

// The axes are moved one after the other, so listeners may be called twice.
void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(0, value); }

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(1, value); }

// Code may place the content on an axis the player cannot drag along, so this
// moves it directly rather than through the drag's axis locks.
void ScrollRect::SetNormalizedPositionOnAxis(int axis, float value) {
    RectTransform* content = m_content.Get();
    if (!content) return;
    const Rect c = ContentBounds(), v = ViewBounds();
    const float contentPos = axis == 0 ? c.x : c.y, viewPos = axis == 0 ? v.x : v.y;
    const float hidden = axis == 0 ? c.width - v.width : c.height - v.height;
    // Inverts NormalizedPosition. With 200 hidden and the view at 0, a value of 0.25 wants the
    // content at -50, so content now at -80 moves by 30. If nothing is hidden the value has no
    // effect and the content goes to its resting place. Values outside 0 to 1 are not clamped.
    Vector2 anchored = content->AnchoredPosition();
    (axis == 0 ? anchored.x : anchored.y) += viewPos - value * hidden - contentPos;
    MoveContent(anchored);
    (axis == 0 ? velocity_.x : velocity_.y) = 0;
}

void ScrollRect::SnapTo(RectTransform* item, float seconds) {
    RectTransform* content = m_content.Get();
    RectTransform* view = Viewport();
    if (!content || !view || !item) return;
    const Rect itemRect = item->GetRect();
    const Vector3 centerWorld = item->TransformPoint({itemRect.Center().x, itemRect.Center().y, 0});
    const Vector3 centerLocal = view->InverseTransformPoint(centerWorld);
    // The move that would bring the item's centre to the view's centre. For an item centred at
    // 200, content from 0 to 220 and a view from 0 to 100, this is -150, which the correction
    // below reduces to -120.
    Vector2 delta = ViewBounds().Center() - Vector2{centerLocal.x, centerLocal.y};
    if (!m_horizontal) delta.x = 0;
    if (!m_vertical) delta.y = 0;
    delta += CalculateOffset(delta);  // never past the ends
    const Vector2 from = content->AnchoredPosition();
    velocity_ = {};
    // Jumps at once, which also keeps a zero duration out of the division in LateUpdate.
    if (seconds <= 0) {
        snapDuration_ = snapTime_ = 0;
        SetContentAnchoredPosition(from + delta);
        return;
    }
    // LateUpdate does the moving from here on. Both ends are fixed now, so later layout changes do
    // not shift the target.
    snapFrom_ = from;
    snapTo_ = from + delta;
    snapTime_ = 0;
    snapDuration_ = seconds;
}

}  // namespace engine
