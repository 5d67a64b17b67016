#pragma once
// The end of a bad branch: shows game over and offers a revive.
#include "engine/timeline/Marker.h"
#include "game/story/levels/ReviveActor.h"

namespace game::story {

struct GameOverMarker : engine::Marker {
    ReviveActor m_actor = ReviveActor::Tovik;  // --- timeline data
    ReviveActor Actor() const { return m_actor; }
    std::string Identifier() const override { return "Game Over Marker"; }
    static void Reflect(engine::TypeBuilder<GameOverMarker>& t);
};

}  // namespace game::story
