#pragma once
// The win paper's flight: puts the paper skeleton's IK target bone on the way
// from the paper's origin (progress 0) to the end target (progress 1), before
// the skeleton's world transforms each frame; the IK chain then carries the
// sheet there. The win timeline animates m_progress.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class RectTransform;
}
namespace engine::skeleton {
class SkeletonGraphic;
}

namespace game::coloring {

class PaperIkTarget : public engine::Component {
public:
    // --- scene fields ---------------------------------------------------------
    engine::Ref<engine::skeleton::SkeletonGraphic> m_paper;
    std::string m_boneName = "target";
    engine::Ref<engine::RectTransform> m_end;  // where the paper ends (the win's end position)
    float m_progress = 0;                      // 0 at the paper's origin, 1 at m_end
    // ----------------------------------------------------------------------------

    void Apply();

    static void Reflect(engine::TypeBuilder<PaperIkTarget>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScopedSubscription<engine::skeleton::SkeletonGraphic&> subscription_;
};

}  // namespace game::coloring
