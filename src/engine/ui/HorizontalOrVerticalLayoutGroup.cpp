/*
 * Lays children out along one main axis, x for a row or y for a column, and aligns them on the
 * other. A first pass measures the children and their flexible weights; a second hands out the
 * free space and writes the rects. Measuring goes through LayoutElement, which asks nested groups
 * for their own preferred size, so sizes are gathered from the inside out.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) {
    const auto children = LayoutChildren();
    // True when the queried axis is the one the children are stacked along. Sizes 50 and 70 with
    // spacing 10 give 130 along it, but 70 across it, where the largest child decides.
    const bool main = (axis == 1) == vertical_;
    float size = 0.0f;
    for (RectTransform* c : children) {
        const float p = LayoutElement::PreferredSize(c, axis);
        size = main ? size + p : std::max(size, p);
    }
    if (main && children.size() > 1) size += m_spacing * float(children.size() - 1);
    return size + float(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* self = Self();
    if (!self) return;
    const auto children = LayoutChildren();
    if (children.empty()) return;
    const Rect rect = self->GetRect();
    const Vector2 inner{rect.width - float(m_padding.Horizontal()), rect.height - float(m_padding.Vertical())};
    const int mainAxis = vertical_ ? 1 : 0, crossAxis = 1 - mainAxis;
    const bool controlMain = mainAxis == 0 ? m_childControlWidth : m_childControlHeight;
    const bool controlCross = crossAxis == 0 ? m_childControlWidth : m_childControlHeight;
    const bool expandMain = mainAxis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    const bool expandCross = crossAxis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    const float innerMain = mainAxis == 0 ? inner.x : inner.y, innerCross = crossAxis == 0 ? inner.x : inner.y;
    const float padMain = mainAxis == 0 ? float(m_padding.left) : float(m_padding.top);
    const float padCross = crossAxis == 0 ? float(m_padding.left) : float(m_padding.top);

    // Main axis: each child's size (preferred when controlled, else its own) and share of free space.
    std::vector<float> sizes, flex;
    float total = m_spacing * float(children.size() - 1), flexSum = 0.0f;
    for (RectTransform* c : children) {
        const Vector2 own = c->GetRect().Size();
        const float s = controlMain ? LayoutElement::PreferredSize(c, mainAxis) : (mainAxis == 0 ? own.x : own.y);
        float f = LayoutElement::FlexibleSize(c, mainAxis);
        // Forced expansion means a weight of at least 1, so a child with weight 0 shares the space
        // too.
        if (expandMain) f = std::max(f, 1.0f);
        sizes.push_back(s);
        flex.push_back(f);
        total += s;
        flexSum += f;
    }
    const float free = innerMain - total;
    float pos = padMain;
    // Alignment moves the whole run only when no child takes the free space. When free is
    // negative, the children keep their measured sizes and overflow from the padding edge.
    if (free > 0 && flexSum <= 0) pos += free * AlignmentOnAxis(mainAxis);

    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        // Free space goes out by weight: 90 spare units over weights 1 and 2 give 30 and 60.
        const float extra = (free > 0 && flexSum > 0) ? free * flex[i] / flexSum : 0.0f;
        const float slot = sizes[i] + extra;
        if (controlMain) {
            SetChildAlongAxis(c, mainAxis, pos, slot, true);
        } else {
            // Its own size, placed inside its (expanded) slot by the alignment.
            SetChildAlongAxis(c, mainAxis, pos + (slot - sizes[i]) * AlignmentOnAxis(mainAxis), sizes[i], false);
        }
        pos += slot + m_spacing;

        // Cross axis.
        const Vector2 own = c->GetRect().Size();
        float cross = crossAxis == 0 ? own.x : own.y;
        if (controlCross) {
            cross = LayoutElement::PreferredSize(c, crossAxis);
            // A stretched child fills the inner size, but its minimum still wins and can push it
            // past the padding.
            if (expandCross || LayoutElement::FlexibleSize(c, crossAxis) > 0) cross = innerCross;
            cross = std::max(cross, LayoutElement::MinSize(c, crossAxis));
        }
        const float crossPos = padCross + (innerCross - cross) * AlignmentOnAxis(crossAxis);
        SetChildAlongAxis(c, crossAxis, crossPos, cross, controlCross);
    }
}

}  // namespace engine
