/*
 * Moves and zooms a UI rectangle towards a target position and a target scale. Gesture and flight
 * code sets the targets, directly or through the elastic and clamping methods, and UpdateCamera
 * then carries the layout towards them. Scale is measured as the current width over the width
 * found at construction, so the size delta is the single record of the zoom. TargetScale stays 0
 * until Repose or another call sets it.
 */
#include "game/coloring/play/Pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SmoothDamp.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/coloring/play/PilotMath.h"

namespace game::coloring {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

Pilot::Pilot(engine::RectTransform& transform, Rect scrollRect, float minScale_, float maxScale_,
             ElasticitySettings elasticity)
    : minScale(minScale_), maxScale(maxScale_), transform_(transform), scrollRect_(scrollRect),
      elasticity_(elasticity) {
    startingSizeDelta_ = transform_.SizeDelta();
    // A content without width gets 1 here so that CurrentScale never divides by zero. This must be
    // set before CurrentScale is called below.
    startingWidth_ = startingSizeDelta_.x != 0 ? startingSizeDelta_.x : 1.0f;
    startScale_ = CurrentScale();
    startPosition_ = CurrentPosition();
}

float Pilot::CurrentScale() const { return transform_.SizeDelta().x / startingWidth_; }

Vector2 Pilot::CurrentPosition() const {
    transform_.Sync();
    const Vector3 p = transform_.GetTransform()->LocalPosition();
    return {p.x, p.y};
}

// Multiplies the starting size, not the current one, so repeated calls don't accumulate. A 400 x
// 300 content at 1.5 becomes 600 x 450, and CurrentScale reads back 600 / 400 = 1.5.
void Pilot::SetLayout(float scale) {
    transform_.SetSizeDelta({startingSizeDelta_.x * scale, startingSizeDelta_.y * scale});
}

void Pilot::SetPosition(Vector2 position) {
    engine::Transform* t = transform_.GetTransform();
    const float z = t->LocalPosition().z;
    t->SetLocalPosition({position.x, position.y, z});
    transform_.Sync();
}

void Pilot::UpdateCamera(float deltaTime) {
    if (!Smooth) {
        SetLayout(TargetScale);
        SetPosition(TargetPosition);
        ScaleUpdated.Raise();
        return;
    }
    const Vector2 current = CurrentPosition();
    // Within one unit of the target the position is left as it is, so the easing ends instead of
    // creeping on. The scale below stops in the same way at 0.0001, and with it the ScaleUpdated
    // events.
    if ((TargetPosition - current).Magnitude() >= 1.0f)
        SetPosition(engine::SmoothDamp(current, TargetPosition, smoothVelocity_, elasticity_.smoothTime, deltaTime));
    const float scale = CurrentScale();
    if (std::fabs(scale - TargetScale) >= 0.0001f) {
        SetLayout(engine::SmoothDamp(scale, TargetScale, smoothScaleVelocity_, elasticity_.smoothTime, deltaTime));
        ScaleUpdated.Raise();
    }
}

void Pilot::Repose() {
    SetLayout(1.0f);
    const Vector2 center = scrollRect_.Center();
    SetPosition(center);
    // The targets must match the new layout, or the next UpdateCamera would move the content away
    // again. Zeroing the velocities keeps earlier motion out of the next easing.
    TargetScale = 1.0f;
    TargetPosition = center;
    smoothVelocity_ = {};
    smoothScaleVelocity_ = 0;
    ScaleUpdated.Raise();
}

Vector2 Pilot::SetPositionElastic(Vector2 newPosition) {
    const Vector2 size = transform_.SizeDelta();
    // The limits come from the size on screen now, which may still be easing towards TargetScale.
    const Rect bounds = PilotMath::GetFreeMoveRect({0, 0, size.x, size.y}, scrollRect_);
    TargetPosition = PilotMath::ElasticClamp(newPosition, bounds, elasticity_.position);
    return TargetPosition;
}

float Pilot::SetScaleElastic(float newScale) {
    TargetScale = PilotMath::ElasticClamp(newScale, minScale, maxScale, elasticity_.scale);
    return TargetScale;
}

void Pilot::SetScaleElastic(float newScale, Vector2 anchor) {
    // Read before SetScaleElastic overwrites it. The compensation uses the returned scale, because
    // the elastic limit may have changed the requested one.
    const float from = TargetScale;
    const float to = SetScaleElastic(newScale);
    CompensateScale(from, to, anchor);
}

void Pilot::CompensateScale(float from, float to, Vector2 anchor) {
    if (from == 0) return;  // not reposed yet: nothing to keep in place
    // The anchor relative to where the content is heading, not where it is:
    // while the content eases towards its targets the two differ, and
    // measuring from the current position would drop the compensation of
    // earlier steps of the same pinch, so the page would slide out from under
    // the fingers. At rest (targets reached) both are the same.
    const Vector3 local = transform_.InverseTransformPoint({anchor.x, anchor.y, 0});
    const Vector2 v = Vector2{local.x, local.y} + CurrentPosition() - TargetPosition;
    // With the content at rest at 0, an anchor 100 to the right and a zoom from 1 to 2, the target
    // moves by 100 * (1 - 2) = -100. The anchored page point then lies 200 right of the centre, at
    // -100 + 200 = 100, where it was.
    TargetPosition = TargetPosition + v * (1.0f - to / from);
}

// The upper bound is raised to minScale when maxScale is smaller, since std::clamp requires
// ordered bounds.
float Pilot::ClampScale(float scale) const { return std::clamp(scale, minScale, std::max(minScale, maxScale)); }

Vector2 Pilot::ClampPositionForSize(Vector2 position, Vector2 size) const {
    return PilotMath::Clamp(position, PilotMath::GetFreeMoveRect({0, 0, size.x, size.y}, scrollRect_));
}

Vector2 Pilot::ClampPosition(Vector2 position) const { return ClampPositionForSize(position, transform_.SizeDelta()); }

Vector2 Pilot::ClampPosition(Vector2 position, float customScale) const {
    return ClampPositionForSize(position, startingSizeDelta_ * customScale);
}

void Pilot::SettleInsideLimits() {
    // The scale goes first, because the next line takes the size of the page from TargetScale.
    ClampScale();
    TargetPosition = ClampPosition(TargetPosition, TargetScale);
}

Vector2 Pilot::NormalToLocal(Vector2 normal, float customScale) const {
    // The centre (0.5, 0.5) gives zero. For a starting width of 400 at scale 2, a normal x of 1
    // gives (0.5 - 1) * 400 * 2 = -400, which brings the right edge to the origin.
    const Vector2 d = Half - normal;
    return {d.x * startingSizeDelta_.x * customScale, d.y * startingSizeDelta_.y * customScale};
}

Vector2 Pilot::ScaleVector(Vector2 v) const {
    const Vector3 a = transform_.InverseTransformPoint({v.x, v.y, 0});
    // Subtracting the transformed origin cancels the content's position, leaving only its rotation
    // and scale to act on the delta.
    const Vector3 o = transform_.InverseTransformPoint({0, 0, 0});
    return {a.x - o.x, a.y - o.y};
}

}  // namespace game::coloring
