#pragma once
// Overrides what layout groups read of an element: min, preferred and
// flexible sizes (negative: not set), or m_ignoreLayout to be left alone.
// Without one, an element's preferred size is its current rect size (a Text
// reports its unwrapped text size).
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

class RectTransform;

class LayoutElement : public Component {
public:
    // --- scene fields ---------------------------------------------------------
    bool m_ignoreLayout = false;
    float m_minWidth = -1, m_minHeight = -1;
    float m_preferredWidth = -1, m_preferredHeight = -1;
    float m_flexibleWidth = -1, m_flexibleHeight = -1;
    // ----------------------------------------------------------------------------

    // What a layout group uses for `rect` along `axis` (0 x, 1 y).
    static float MinSize(RectTransform* rect, int axis);
    static float PreferredSize(RectTransform* rect, int axis);
    static float FlexibleSize(RectTransform* rect, int axis);

    static void Reflect(TypeBuilder<LayoutElement>& t);
};

}  // namespace engine
