/*
 * Freezes the skeleton component of the same object through the entry playing on track 0, either
 * at Start or when scene wiring calls Freeze. If the component, its state or the entry is not
 * there, the call does nothing and is not retried.
 */
#include "game/story/presentation/characters/SkeletonFreezeAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"

ENGINE_REGISTER_COMPONENT(game::story::SkeletonFreezeAnimation, "SkeletonFreezeAnimation")

namespace game::story {

void SkeletonFreezeAnimation::Reflect(engine::TypeBuilder<SkeletonFreezeAnimation>& t) {
    t.Field("m_freezeAtStart", &SkeletonFreezeAnimation::m_freezeAtStart).Method("Freeze", &SkeletonFreezeAnimation::Freeze);
}

void SkeletonFreezeAnimation::Freeze() {
    auto* animation = GetGameObject()->GetComponent<engine::skeleton::SkeletonAnimation>();
    engine::skeleton::AnimationState* state = animation ? animation->GetAnimationState() : nullptr;
    // The scale belongs to this entry, so an animation set on the track later needs another
    // Freeze.
    if (engine::skeleton::TrackEntry* entry = state ? state->GetCurrent(0) : nullptr) entry->SetTimeScale(0);
}

}  // namespace game::story
