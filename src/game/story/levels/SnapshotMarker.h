#pragma once
// Records the bound character's animation state for a later restore.
#include "game/story/levels/ContextualMarker.h"

namespace game::story {

struct SnapshotMarker : ContextualMarker {
    std::string Identifier() const override { return "Snapshot marker"; }
    static void Reflect(engine::TypeBuilder<SnapshotMarker>& t);
};

}  // namespace game::story
