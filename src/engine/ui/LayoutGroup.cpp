/*
 * Supplies what the concrete layout groups share: which children take part, how an alignment
 * becomes a fraction, and how a child is placed on one axis. A group calls LayoutChildren,
 * computes positions measured from its top-left corner, then calls SetChildAlongAxis for each
 * child and axis. Only that last step changes the children.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_STRUCT(engine::RectOffset, "RectOffset")
ENGINE_REGISTER_ENUM(engine::TextAnchor, {{"UpperLeft", engine::TextAnchor::UpperLeft},
                                          {"UpperCenter", engine::TextAnchor::UpperCenter},
                                          {"UpperRight", engine::TextAnchor::UpperRight},
                                          {"MiddleLeft", engine::TextAnchor::MiddleLeft},
                                          {"MiddleCenter", engine::TextAnchor::MiddleCenter},
                                          {"MiddleRight", engine::TextAnchor::MiddleRight},
                                          {"LowerLeft", engine::TextAnchor::LowerLeft},
                                          {"LowerCenter", engine::TextAnchor::LowerCenter},
                                          {"LowerRight", engine::TextAnchor::LowerRight}})

namespace engine {

void RectOffset::Reflect(TypeBuilder<RectOffset>& t) {
    t.Field("left", &RectOffset::left).Field("right", &RectOffset::right).Field("top", &RectOffset::top).Field("bottom", &RectOffset::bottom);
}

// Takes direct children in ChildObjects order. Those left out neither take space nor count for
// spacing: inactive ones, ones without a RectTransform and ones an enabled LayoutElement marks as
// ignored.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (GameObject* child : GetGameObject()->ChildObjects()) {
        if (!child->ActiveSelf()) continue;
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        if (const LayoutElement* e = child->GetComponent<LayoutElement>(); e && e->Enabled() && e->m_ignoreLayout) continue;
        out.push_back(rect);
    }
    return out;
}

RectTransform* LayoutGroup::Self() const { return GetComponent<RectTransform>(); }

// Reads the enum as a 3 x 3 table, so its values must stay in row order. Value 7 gives 7 % 3 = 1,
// so 0.5 on x, and 7 / 3 = 2, so 1 on y.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(m_childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, bool setSize) {
    // Anchored at the group's top-left corner; pos runs right (x) or down (y) from it.
    Vector2 anchorMin = child->m_anchorMin, anchorMax = child->m_anchorMax;
    Vector2 sizeDelta = child->m_sizeDelta;
    Vector2 anchored = child->AnchoredPosition();
    if (axis == 0) {
        anchorMin.x = anchorMax.x = 0.0f;
        if (setSize) sizeDelta.x = size;
        const float w = setSize ? size : child->GetRect().width;
        // The anchored position refers to the pivot: pos 10, width 100 and pivot 0.5 give 60.
        anchored.x = pos + w * child->m_pivot.x;
    } else {
        anchorMin.y = anchorMax.y = 1.0f;
        if (setSize) sizeDelta.y = size;
        const float h = setSize ? size : child->GetRect().height;
        // y points up while pos runs down, so the sign flips and the part above the pivot counts:
        // pos 10, height 40 and pivot 0.5 give -30.
        anchored.y = -pos - h * (1.0f - child->m_pivot.y);
    }
    child->m_anchorMin = anchorMin;
    child->m_anchorMax = anchorMax;
    child->m_sizeDelta = sizeDelta;
    child->SetAnchoredPosition(anchored);
}

}  // namespace engine
