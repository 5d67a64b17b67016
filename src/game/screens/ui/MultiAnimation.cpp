/*
 * Starts the listed animations once, in Start, each looping on its own track of the same skeleton.
 */
#include "game/screens/ui/MultiAnimation.h"

#include "engine/reflect/Reflect.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"

ENGINE_REGISTER_COMPONENT(game::screens::MultiAnimation, "MultiAnimation")

namespace game::screens {

void MultiAnimation::Reflect(engine::TypeBuilder<MultiAnimation>& t) {
    t.Field("m_skeleton", &MultiAnimation::m_skeleton).Field("m_animations", &MultiAnimation::m_animations);
}

void MultiAnimation::Start() {
    engine::skeleton::SkeletonAnimation* skeleton = m_skeleton.Get();
    engine::skeleton::AnimationState* state = skeleton ? skeleton->GetAnimationState() : nullptr;
    // Covers both an unset skeleton and one without an animation state; nothing plays then.
    if (!state) return;
    // The list index is the track number, so a list of walk and wave puts walk on track 0 and wave
    // on track 1.
    for (size_t i = 0; i < m_animations.size(); ++i) state->SetAnimation(static_cast<int>(i), m_animations[i], true);
}

}  // namespace game::screens
