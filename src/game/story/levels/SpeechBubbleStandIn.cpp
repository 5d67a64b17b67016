/*
 * Shows a message picture on a sprite and hides it after a delay. Awake hides the picture at the
 * start; ShowBubble places this object, swaps the picture in, activates it and starts HideAfter.
 * The shows counter links them, so that only the newest routine may hide the picture.
 */
#include "game/story/levels/SpeechBubbleStandIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/script/Trace.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace game::story {

void SpeechBubbleStandIn::Reflect(engine::TypeBuilder<SpeechBubbleStandIn>& t) {
    t.Field("m_message", &SpeechBubbleStandIn::m_message).Field("m_offset", &SpeechBubbleStandIn::m_offset);
}

void SpeechBubbleStandIn::Awake() {
    if (auto* sprite = m_message.Get()) sprite->GetGameObject()->SetActive(false);
}

void SpeechBubbleStandIn::ShowBubble(engine::skeleton::SkeletonRenderer* thinker, const engine::AssetKey& message, float duration,
                                     const std::string& boneName) {
    engine::SpriteRenderer* sprite = m_message.Get();
    if (!sprite) return;
    if (thinker) GetTransform()->SetPosition(thinker->GetTransform()->Position() + m_offset);
    sprite->m_sprite = message;
    sprite->GetGameObject()->SetActive(true);
    if (engine::World* world = engine::World::Current())
        world->System<engine::Trace>().Record(
            "bubble_shown", {{"message", message.key}, {"bone", boneName}, {"thinker", thinker ? thinker->GetGameObject()->Name() : ""}});
    // The increment comes before the call, so each routine carries its own number. With 3 s
    // bubbles at 0 s and 2 s, the first routine wakes at 3 s, finds 1 against 2 and leaves; the
    // second hides the picture at 5 s.
    StartRoutine(HideAfter(duration, ++shows));
}

engine::Routine SpeechBubbleStandIn::HideAfter(float duration, uint64_t show) {
    co_await engine::WaitForSeconds(duration);
    if (show != shows) co_return;  // a later bubble took over
    if (auto* sprite = m_message.Get()) sprite->GetGameObject()->SetActive(false);
}

}  // namespace game::story

ENGINE_REGISTER_COMPONENT(game::story::SpeechBubbleStandIn, "SpeechBubbleStandIn")
