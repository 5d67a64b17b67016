#pragma once
// One answer of a choice page: its outcome, its button icon and the cutscene
// that plays once it is picked.
//   { "m_type": "Bad", "m_icon": "sprites/icons/run.png", "m_cutScene": "timelines/tovik_1_run.json" }
#include "engine/core/AssetKey.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/OutcomeType.h"

namespace game::story {

struct ChoiceOption {
    // --- data ---
    app::OutcomeType m_type = app::OutcomeType::Good;
    engine::AssetKey m_icon;
    engine::AssetKey m_cutScene;
    // ------------

    app::OutcomeType Type() const { return m_type; }
    const engine::AssetKey& Icon() const { return m_icon; }
    const engine::AssetKey& CutScene() const { return m_cutScene; }
    static void Reflect(engine::TypeBuilder<ChoiceOption>& t);
};

}  // namespace game::story
