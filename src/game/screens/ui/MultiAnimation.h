#pragma once
// Layers several looping animations on one skeleton, animation i on track i
// (a walk with a wave on top), set on its first frame.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine::skeleton {
class SkeletonAnimation;
}

namespace game::screens {

class MultiAnimation : public engine::Component {
public:
    // --- scene fields ---------------------------------------------------------
    engine::Ref<engine::skeleton::SkeletonAnimation> m_skeleton;
    std::vector<std::string> m_animations;
    // ----------------------------------------------------------------------------
    static void Reflect(engine::TypeBuilder<MultiAnimation>& t);

protected:
    void Start() override;
};

}  // namespace game::screens
