#pragma once
// The level's speech bubble: hands the bubble scenario's requests to the
// characters' animated bubble (a SpeechBubbleAnimation that follows the
// thinker's head bone), and writes "bubble_shown" to the trace.
//   { "type": "SpeechBubbleRelay", "id": "bubble", "fields": { "m_bubble": "bubbleAnimation" } }
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/story/levels/ISpeechBubble.h"

namespace game::story {

class SpeechBubbleAnimation;

class SpeechBubbleRelay : public engine::Component, public ISpeechBubble {
public:
    // --- scene data ---
    engine::Ref<SpeechBubbleAnimation> m_bubble;
    // ------------------

    static void Reflect(engine::TypeBuilder<SpeechBubbleRelay>& t);
    void ShowBubble(engine::skeleton::SkeletonRenderer* thinker, const engine::AssetKey& message, float duration,
                    const std::string& boneName) override;
};

}  // namespace game::story
