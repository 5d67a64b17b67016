/*
 * Computes a UI object's rectangle from its parent's and keeps the Transform's local position in
 * step with it. GetRect derives the size recursively on each call and caches nothing, while Sync
 * updates the ancestors first and then writes the position. Sync also remembers the position and
 * anchor reference it used, which is how TakeBackTransformPosition notices a move made on the
 * Transform and converts it to an anchored position.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_COMPONENT(engine::RectTransform, "RectTransform")

namespace engine {

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("m_anchorMin", &RectTransform::m_anchorMin)
        .Field("m_anchorMax", &RectTransform::m_anchorMax)
        .Field("m_anchoredPosition", &RectTransform::m_anchoredPosition)
        .Field("m_sizeDelta", &RectTransform::m_sizeDelta)
        .Field("m_pivot", &RectTransform::m_pivot);
}

void RectTransform::Awake() {
    // Added to an object that already has a place (and no anchored position of
    // its own from scene data): that place is where the rect starts.
    if (!written_ && m_anchoredPosition == Vector2{}) {
        RectTransform* parent = ParentRect();
        // This is the reverse of the sum in Sync, so the object stays where it is. With local x 30
        // and a reference of -100, the anchored x becomes 130 and Sync gets 30 again.
        const Vector2 reference = parent ? AnchorReference(parent->GetRect().Size(), parent->m_pivot) : Vector2{};
        const Vector3 local = GetTransform()->LocalPosition();
        m_anchoredPosition = Vector2{local.x, local.y} - reference;
    }
    Sync();
}

RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = GetGameObject() ? GetGameObject()->ParentObject() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::ParentSize() {
    RectTransform* parent = ParentRect();
    return parent ? parent->GetRect().Size() : Vector2{};
}

Vector2 RectTransform::AnchorReference(Vector2 parentSize, Vector2 parentPivot) const {
    // The parent's pivot is its local origin, so its lower-left corner lies at minus pivot times
    // size. For a parent 200 wide with pivot 0.5, anchors 0 and 1 fall at -100 and 100, and an own
    // pivot of 0.25 gives a reference of -50.
    const Vector2 parentMin{-parentPivot.x * parentSize.x, -parentPivot.y * parentSize.y};
    const Vector2 a0 = parentMin + Vector2::Scale(m_anchorMin, parentSize);
    const Vector2 a1 = parentMin + Vector2::Scale(m_anchorMax, parentSize);
    return {a0.x + (a1.x - a0.x) * m_pivot.x, a0.y + (a1.y - a0.y) * m_pivot.y};
}

void RectTransform::TakeBackTransformPosition() {
    // Until the first Sync there is no written position to compare with, so the Transform's
    // position can't be read as a move.
    if (!written_) return;
    const Vector3 local = GetTransform()->LocalPosition();
    // Someone moved the Transform itself (a move tween): that is the new position.
    if (local.x != writtenLocal_.x || local.y != writtenLocal_.y)
        m_anchoredPosition = Vector2{local.x, local.y} - writtenReference_;
}

void RectTransform::Sync() {
    Transform* transform = GetTransform();
    if (!transform) return;
    RectTransform* parent = ParentRect();
    // Recurses up through the parents that have a RectTransform and stops at the first one
    // without.
    if (parent) parent->Sync();
    TakeBackTransformPosition();
    const Vector2 reference = parent ? AnchorReference(parent->GetRect().Size(), parent->m_pivot) : Vector2{};
    const Vector2 local = reference + m_anchoredPosition;
    const Vector3 old = transform->LocalPosition();
    // Only x and y belong to the layout, so z is carried over. An unchanged position is not
    // written again.
    if (old.x != local.x || old.y != local.y) transform->SetLocalPosition({local.x, local.y, old.z});
    // Recorded even when the Transform already had this position, because the reference may have
    // changed.
    written_ = true;
    writtenLocal_ = local;
    writtenReference_ = reference;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    TakeBackTransformPosition();
    m_anchorMin = v;
    Sync();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    TakeBackTransformPosition();
    m_anchorMax = v;
    Sync();
}

void RectTransform::SetPivot(Vector2 v) {
    TakeBackTransformPosition();
    m_pivot = v;
    Sync();
}

Vector2 RectTransform::AnchoredPosition() {
    TakeBackTransformPosition();
    return m_anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    TakeBackTransformPosition();
    m_anchoredPosition = v;
    Sync();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    TakeBackTransformPosition();
    m_sizeDelta = v;
    Sync();
}

// With anchored x 10, size delta 100 and pivot 0.5, the lower offset is -40 and the upper one 60.
// Their difference is the size delta.
Vector2 RectTransform::OffsetMin() {
    TakeBackTransformPosition();
    return m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot);
}

Vector2 RectTransform::OffsetMax() {
    TakeBackTransformPosition();
    return m_anchoredPosition + Vector2::Scale(m_sizeDelta, Vector2::One() - m_pivot);
}

// Moves the lower-left edges and leaves the upper-right ones in place. Going from -40 to -20 with
// pivot 0.5 shrinks a size delta of 100 to 80 and shifts the anchored position from 10 to 20, so
// the upper offset is still 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - OffsetMin();
    m_sizeDelta -= offset;
    m_anchoredPosition += Vector2::Scale(offset, Vector2::One() - m_pivot);
    Sync();
}

// The mirror case: growth is shared out by the pivot itself, so the lower-left edges stay. Raising
// the upper offset from 60 to 80 with pivot 0.5 moves the anchored position by 10.
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - OffsetMax();
    m_sizeDelta += offset;
    m_anchoredPosition += Vector2::Scale(offset, m_pivot);
    Sync();
}

void RectTransform::StretchToParent() {
    TakeBackTransformPosition();
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_sizeDelta = {0, 0};
    m_anchoredPosition = {0, 0};
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    TakeBackTransformPosition();
    const Vector2 parentSize = ParentSize();
    // With a parent 200 wide and anchors 0 to 1, a size of 150 stores -50. Any axis other than 0
    // is taken as y.
    if (axis == 0) m_sizeDelta.x = size - parentSize.x * (m_anchorMax.x - m_anchorMin.x);
    else m_sizeDelta.y = size - parentSize.y * (m_anchorMax.y - m_anchorMin.y);
    Sync();
}

// Depends on sizes, anchors and pivot but not on positions, so it needs no Sync. With a parent 200
// wide, anchors 0 to 1, size delta -20 and pivot 0.5, the rect starts at -90 and is 180 wide. A
// negative size is not clamped.
Rect RectTransform::GetRect() {
    const Vector2 parentSize = ParentSize();
    const Vector2 size = Vector2::Scale(parentSize, m_anchorMax - m_anchorMin) + m_sizeDelta;
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() {
    const Rect r = GetRect();
    return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.y + r.height, 0}, Vector3{r.x + r.width, r.y + r.height, 0},
            Vector3{r.x + r.width, r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    // The matrix is built from Transform positions, so these must be current before it is read.
    Sync();
    auto corners = GetLocalCorners();
    const Matrix4x4 m = GetTransform()->LocalToWorldMatrix();
    for (auto& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

Rect RectTransform::WorldRect() {
    const auto c = GetWorldCorners();
    // Bounds start at the first corner and widen over all four, so a rotated or mirrored rect
    // still gets a size that is not negative.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector3 RectTransform::TransformPoint(Vector3 local) {
    Sync();
    return GetTransform()->TransformPoint(local);
}

Vector3 RectTransform::InverseTransformPoint(Vector3 world) {
    Sync();
    return GetTransform()->InverseTransformPoint(world);
}

}  // namespace engine
