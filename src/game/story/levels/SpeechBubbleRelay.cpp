/*
 * Passes a bubble request to the referenced SpeechBubbleAnimation, then records it in the current
 * world's trace. An unassigned reference logs an error and ends the call first, so the trace holds
 * only requests that were handed on.
 */
#include "game/story/levels/SpeechBubbleRelay.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/script/Trace.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "game/story/presentation/characters/SpeechBubbleAnimation.h"

namespace game::story {

void SpeechBubbleRelay::Reflect(engine::TypeBuilder<SpeechBubbleRelay>& t) { t.Field("m_bubble", &SpeechBubbleRelay::m_bubble); }

void SpeechBubbleRelay::ShowBubble(engine::skeleton::SkeletonRenderer* thinker, const engine::AssetKey& message, float duration,
                                   const std::string& boneName) {
    SpeechBubbleAnimation* bubble = m_bubble.Get();
    if (!bubble) {
        engine::Log::Error("SpeechBubbleRelay", "m_bubble is not assigned: no bubble for {}", message.key);
        return;
    }
    bubble->ShowBubble(thinker, message, duration, boneName);
    // Without a current world the bubble has still been requested, and only the record is skipped.
    // A null thinker is traced as an empty name.
    if (engine::World* world = engine::World::Current())
        world->System<engine::Trace>().Record(
            "bubble_shown", {{"message", message.key}, {"bone", boneName}, {"thinker", thinker ? thinker->GetGameObject()->Name() : ""}});
}

}  // namespace game::story

ENGINE_REGISTER_COMPONENT(game::story::SpeechBubbleRelay, "SpeechBubbleRelay")
