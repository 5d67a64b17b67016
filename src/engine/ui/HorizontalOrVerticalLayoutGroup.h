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

    static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

}  // namespace engine
