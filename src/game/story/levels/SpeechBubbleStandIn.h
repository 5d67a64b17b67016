#pragma once
// Stands in for the characters' speech bubble until the presentation's one
// lands: shows the message picture over the thinker (or where it stands when
// there is none) for the duration, and writes "bubble_shown" to the trace.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/render/SpriteRenderer.h"
#include "game/story/levels/ISpeechBubble.h"

namespace game::story {

class SpeechBubbleStandIn : public engine::Component, public ISpeechBubble {
public:
    // --- scene data ---
    engine::Ref<engine::SpriteRenderer> m_message;  // a child of this object: the picture
    engine::Vector3 m_offset{0.0f, 3.2f, 0.0f};     // above the thinker's feet
    // ------------------

    static void Reflect(engine::TypeBuilder<SpeechBubbleStandIn>& t);
    void ShowBubble(engine::skeleton::SkeletonRenderer* thinker, const engine::AssetKey& message, float duration,
                    const std::string& boneName) override;

protected:
    void Awake() override;

private:
    engine::Routine HideAfter(float duration, uint64_t show);
    uint64_t shows = 0;
};

}  // namespace game::story
