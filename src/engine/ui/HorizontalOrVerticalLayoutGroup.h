#pragma once
// A row (HorizontalLayoutGroup) or column (VerticalLayoutGroup) of children
// with m_spacing between them.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    // --- scene fields ---------------------------------------------------------
    float m_spacing = 0.0f;
    bool m_childControlWidth = false;
    bool m_childControlHeight = false;
    bool m_childForceExpandWidth = false;
    bool m_childForceExpandHeight = false;
    // ----------------------------------------------------------------------------

    void SetLayout() override;
    float PreferredSize(int axis) override;

    // The fields of both kinds; each registered kind calls it from its Reflect.
    template <typename T>
    static void ReflectFields(TypeBuilder<T>& t) {
        LayoutGroup::ReflectLayoutGroup(t);
        t.Field("m_spacing", &HorizontalOrVerticalLayoutGroup::m_spacing)
            .Field("m_childControlWidth", &HorizontalOrVerticalLayoutGroup::m_childControlWidth)
            .Field("m_childControlHeight", &HorizontalOrVerticalLayoutGroup::m_childControlHeight)
            .Field("m_childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::m_childForceExpandWidth)
            .Field("m_childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::m_childForceExpandHeight);
    }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

}  // namespace engine
