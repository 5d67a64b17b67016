/*
 * Answers what a layout group asks about a child: its minimum, preferred and flexible size on one
 * axis. A value of 0 or more on an enabled LayoutElement is used first, before other components or
 * a default. Asking for the preferred size of a child that is itself a group recurses into that
 * group's children.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(engine::LayoutElement, "LayoutElement")

namespace engine {

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t) {
    t.Field("m_ignoreLayout", &LayoutElement::m_ignoreLayout)
        .Field("m_minWidth", &LayoutElement::m_minWidth)
        .Field("m_minHeight", &LayoutElement::m_minHeight)
        .Field("m_preferredWidth", &LayoutElement::m_preferredWidth)
        .Field("m_preferredHeight", &LayoutElement::m_preferredHeight)
        .Field("m_flexibleWidth", &LayoutElement::m_flexibleWidth)
        .Field("m_flexibleHeight", &LayoutElement::m_flexibleHeight);
}

namespace {
// A disabled element counts as absent, so its values stop applying without being cleared.
const LayoutElement* ElementOf(RectTransform* rect) {
    const LayoutElement* e = rect->GetComponent<LayoutElement>();
    return e && e->Enabled() ? e : nullptr;
}
}  // namespace

float LayoutElement::MinSize(RectTransform* rect, int axis) {
    if (const LayoutElement* e = ElementOf(rect)) {
        const float v = axis == 0 ? e->m_minWidth : e->m_minHeight;
        if (v >= 0) return v;
    }
    return 0.0f;
}

float LayoutElement::PreferredSize(RectTransform* rect, int axis) {
    if (const LayoutElement* e = ElementOf(rect)) {
        const float v = axis == 0 ? e->m_preferredWidth : e->m_preferredHeight;
        // A preferred size below the minimum is raised to it: 50 with a minimum of 80 gives 80.
        if (v >= 0) return std::max(v, MinSize(rect, axis));
    }
    // A group comes before a Text, and a Text before the plain rect size; the first match decides.
    if (LayoutGroup* group = rect->GetComponent<LayoutGroup>(); group && group->Enabled())
        return std::max(group->PreferredSize(axis), MinSize(rect, axis));
    if (Text* text = rect->GetComponent<Text>(); text && text->Enabled()) {
        const Vector2 size = text->PreferredSize();
        return axis == 0 ? size.x : size.y;
    }
    const Vector2 size = rect->GetRect().Size();
    return std::max(axis == 0 ? size.x : size.y, MinSize(rect, axis));
}

float LayoutElement::FlexibleSize(RectTransform* rect, int axis) {
    if (const LayoutElement* e = ElementOf(rect)) {
        const float v = axis == 0 ? e->m_flexibleWidth : e->m_flexibleHeight;
        if (v >= 0) return v;
    }
    // No weight set means 0: the child takes no free space unless the group forces expansion.
    return 0.0f;
}

}  // namespace engine
