#pragma once
// Where a revive brings the story back to.
#include "engine/timeline/Marker.h"

namespace game::story {

struct Checkpoint : engine::Marker {
    std::string Identifier() const override { return "Checkpoint"; }
    static void Reflect(engine::TypeBuilder<Checkpoint>& t);
};

}  // namespace game::story
