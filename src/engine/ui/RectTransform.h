#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle.
//
// It sits beside the object's Transform and drives its local position: the
// anchors (normalised points of the parent's rect, min and max) give a
// reference area; m_sizeDelta is the rect's size minus that area's size;
// m_anchoredPosition is the pivot's offset from the anchors' reference point
// (the anchors' pivot-weighted point). Offsets are the same thing said from
// the rect's edges. The Transform's local position is written from these
// whenever the rect is read, and a position someone set on the Transform
// directly (a move tween) is taken back into m_anchoredPosition first, so
// both ways of moving an element work.
//
// Every object of a UI tree needs one (graphics and canvases add theirs; plain
// containers list it in scene data): a parent without one counts as a rect of
// size zero at its origin. Units are the canvas's (reference) units; local coordinates have the pivot
// at (0, 0), y up. World space for screen-space UI is screen pixels with
// (0, 0) at the bottom-left, y up (see Canvas).
#include <array>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform : public Component {
public:
    // --- scene fields ---------------------------------------------------------
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta{100.0f, 100.0f};
    Vector2 m_pivot{0.5f, 0.5f};
    // ----------------------------------------------------------------------------

    // The RectTransform of the object's parent, or null.
    RectTransform* ParentRect() const;

    Vector2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 Pivot() const { return m_pivot; }
    // Changes the pivot keeping the anchored position (the rect moves).
    void SetPivot(Vector2 v);
    Vector2 AnchoredPosition();
    void SetAnchoredPosition(Vector2 v);
    Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 v);
    // Lower-left corner relative to the lower-left anchor; upper-right to the upper-right anchor.
    Vector2 OffsetMin();
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax();
    void SetOffsetMax(Vector2 v);
    // Stretches over the whole parent (anchors 0..1, no offsets).
    void StretchToParent();
    // Sets the size along one axis (0 x, 1 y) keeping the anchors: sizeDelta
    // becomes size minus the anchors' span.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rect in local space (pivot at the origin).
    Rect GetRect();
    Vector2 Size() { return GetRect().Size(); }
    // Corners bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners();
    std::array<Vector3, 4> GetWorldCorners();
    // The axis-aligned world rectangle around the world corners.
    Rect WorldRect();

    // World <-> local through the full transform chain (rect positions synced).
    Vector3 TransformPoint(Vector3 local);
    Vector3 InverseTransformPoint(Vector3 world);

    // Writes the Transform's local position from the rect data (after taking
    // back a position set on the Transform directly). Parents first.
    void Sync();

    static void Reflect(TypeBuilder<RectTransform>& t);

protected:
    void Awake() override;

private:
    Vector2 ParentSize();
    // Anchors' reference point for the pivot, in the parent's local space.
    Vector2 AnchorReference(Vector2 parentSize, Vector2 parentPivot) const;
    void TakeBackTransformPosition();

    bool written_ = false;
    Vector2 writtenLocal_;
    Vector2 writtenReference_;
};

}  // namespace engine
