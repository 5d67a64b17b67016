#pragma once
// The level is won; names the win dance to show (empty: the screen's default).
#include "engine/core/AssetKey.h"
#include "engine/timeline/Marker.h"

namespace game::story {

struct WinMarker : engine::Marker {
    engine::AssetKey m_winDance;  // --- timeline data: a WinDance file
    const engine::AssetKey& Dance() const { return m_winDance; }
    std::string Identifier() const override { return "Win Marker"; }
    static void Reflect(engine::TypeBuilder<WinMarker>& t);
};

}  // namespace game::story
