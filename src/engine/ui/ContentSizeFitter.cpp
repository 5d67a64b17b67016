/*
 * Resizes the rect on its own object to the preferred size when SetLayout is called. An
 * Unconstrained axis keeps its size, and without a RectTransform nothing happens.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_ENUM(engine::ContentSizeFitter::FitMode,
                     {{"Unconstrained", engine::ContentSizeFitter::FitMode::Unconstrained},
                      {"PreferredSize", engine::ContentSizeFitter::FitMode::PreferredSize}})
ENGINE_REGISTER_COMPONENT(engine::ContentSizeFitter, "ContentSizeFitter")

namespace engine {

void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& t) {
    t.Field("m_horizontalFit", &ContentSizeFitter::m_horizontalFit).Field("m_verticalFit", &ContentSizeFitter::m_verticalFit);
}

void ContentSizeFitter::SetLayout() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    if (m_horizontalFit == FitMode::PreferredSize) rect->SetSizeWithCurrentAnchors(0, LayoutElement::PreferredSize(rect, 0));
    // The height is measured after the width has been set. Keep this order, since a preferred
    // height may depend on the width.
    if (m_verticalFit == FitMode::PreferredSize) rect->SetSizeWithCurrentAnchors(1, LayoutElement::PreferredSize(rect, 1));
}

}  // namespace engine
