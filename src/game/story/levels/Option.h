#pragma once
// One answer of a choice: its outcome, its button icon, the delay before the
// outcome shows, and where the story goes on.
//   { "m_outcome": "Bad", "m_icon": "sprites/icons/run.png", "m_revealDelay": 0.5, "m_jump": { ... } }
#include "engine/core/AssetKey.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/OutcomeType.h"
#include "game/story/levels/Jump.h"

namespace game::story {

struct Option {
    // --- data ---
    app::OutcomeType m_outcome = app::OutcomeType::Good;
    engine::AssetKey m_icon;
    float m_revealDelay = 0.0f;
    Jump m_jump;  // every option owns its own jump
    // ------------
    Option() = default;
    explicit Option(engine::AssetKey icon) : m_icon(std::move(icon)) {}

    app::OutcomeType Type() const { return m_outcome; }
    const engine::AssetKey& Icon() const { return m_icon; }
    float RevealDelay() const { return m_revealDelay; }
    const Jump& GetJump() const { return m_jump; }
    static void Reflect(engine::TypeBuilder<Option>& t);
};

}  // namespace game::story
