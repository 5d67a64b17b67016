/*
 * Subscribes once, in Start, to the events of a skeleton's animation state and raises the scene's
 * own event for those whose name matches. Without a skeleton or a state it stays silent.
 */
#include "game/story/presentation/characters/SkeletonEventCallbacks.h"

#include "engine/reflect/Reflect.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"

ENGINE_REGISTER_COMPONENT(game::story::SkeletonEventCallbacks, "SkeletonEventCallbacks")

namespace game::story {

void SkeletonEventCallbacks::Reflect(engine::TypeBuilder<SkeletonEventCallbacks>& t) {
    t.Field("m_animation", &SkeletonEventCallbacks::m_animation)
        .Field("m_eventName", &SkeletonEventCallbacks::m_eventName)
        .Field("m_onEvent", &SkeletonEventCallbacks::m_onEvent);
}

void SkeletonEventCallbacks::Start() {
    engine::skeleton::SkeletonAnimation* animation = m_animation.Get();
    // The skeleton may not have been set up yet when this Start runs, and without a state there
    // would be nothing to subscribe to.
    if (animation && !animation->GetAnimationState()) animation->Initialize();
    engine::skeleton::AnimationState* state = animation ? animation->GetAnimationState() : nullptr;
    if (!state) return;
    subscription = {state->EventFired, [this](engine::skeleton::TrackEntry&, const engine::skeleton::SkeletonEvent& e) {
                        // Compared at each event, so a later change of m_eventName takes effect
                        // without subscribing again.
                        if (e.name == m_eventName) m_onEvent();
                    }};
}

}  // namespace game::story
