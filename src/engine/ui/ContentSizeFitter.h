#pragma once
// Sizes its rect to its layout group's preferred size along the chosen axes
// (a scroll list's content grows with its items).
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    // --- scene fields ---------------------------------------------------------
    FitMode m_horizontalFit = FitMode::Unconstrained;
    FitMode m_verticalFit = FitMode::Unconstrained;
    // ----------------------------------------------------------------------------

    void SetLayout();
    static void Reflect(TypeBuilder<ContentSizeFitter>& t);
};

}  // namespace engine
