#pragma once
// Shows a speech bubble with a picture above a bone of the bound character.
#include <string>

#include "engine/core/AssetKey.h"
#include "game/story/levels/ContextualMarker.h"

namespace game::story {

struct BubbleMarker : ContextualMarker {
    // --- timeline data ---
    engine::AssetKey m_message;  // the picture in the bubble (a sprite key)
    float m_duration = 2.0f;
    std::string m_boneName = "bone_Head_Main";
    // ---------------------
    const engine::AssetKey& Message() const { return m_message; }
    float Duration() const { return m_duration; }
    const std::string& BoneName() const { return m_boneName; }
    std::string Identifier() const override { return "Bubble marker " + m_message.key; }
    static void Reflect(engine::TypeBuilder<BubbleMarker>& t);
};

}  // namespace game::story
