#pragma once
// Base of the layout groups: places the active children of its object (those
// with a RectTransform and without LayoutElement::m_ignoreLayout) inside its
// rect minus m_padding. Children get anchors and pivot top-left-ish as the
// group needs and positions set; with m_childControlWidth/Height their sizes
// are set too (to their preferred size, grown by m_childForceExpand to share
// the free space). m_childAlignment places the block of children when they
// do not fill the rect.
//
// Layout runs when the canvas lays out (every frame before drawing and
// raycasting) and on LayoutRebuilder::ForceRebuildLayoutImmediate.
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    static void Reflect(TypeBuilder<RectOffset>& t);
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class LayoutGroup : public Component {
public:
    // --- scene fields ---------------------------------------------------------
    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    // ----------------------------------------------------------------------------

    // Positions (and sizes) the children now.
    virtual void SetLayout() = 0;
    // The size the group wants along an axis: children + spacing + padding.
    virtual float PreferredSize(int axis) = 0;

    template <typename T>
    static void ReflectLayoutGroup(TypeBuilder<T>& t) {
        t.Field("m_padding", &LayoutGroup::m_padding).Field("m_childAlignment", &LayoutGroup::m_childAlignment);
    }

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    RectTransform* Self() const;
    // 0, 0.5 or 1 of the free space along an axis for m_childAlignment.
    float AlignmentOnAxis(int axis) const;
    // Places a child with its top-left at `pos` from the group's top-left
    // (x right, y down), size `size` (when controlled) along `axis`.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, bool setSize);
};

}  // namespace engine
