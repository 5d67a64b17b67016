#pragma once
// The revive screen's line for each character.
//   "m_config": { "m_styles": [ { "m_actor": "Tovik", "m_reviveText": "Save Tovik?" } ] }
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/ReviveActor.h"

namespace game::story {

struct ReviveStyle {
    ReviveActor m_actor = ReviveActor::Tovik;
    std::string m_reviveText;
    ReviveActor Actor() const { return m_actor; }
    const std::string& ReviveText() const { return m_reviveText; }
    static void Reflect(engine::TypeBuilder<ReviveStyle>& t);
};

struct ReviveConfig {
    std::vector<ReviveStyle> m_styles;
    // The first style of `actor`; a configuration without one is an error
    // (InvalidOperationException naming the actor).
    const ReviveStyle& GetStyle(ReviveActor actor) const;
    static void Reflect(engine::TypeBuilder<ReviveConfig>& t);
};

}  // namespace game::story
