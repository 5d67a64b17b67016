/*
 * Records a reached checkpoint's timeline and time in the shared State, then has the snapshoter
 * take its snapshot.
 */
#include "game/story/levels/CheckpointScenario.h"

#include "engine/timeline/TimelineAsset.h"

namespace game::story {

void CheckpointScenario::OnNotify(const Checkpoint& checkpoint, EntryPoint&) {
    state->CheckpointTimeline = owning ? owning(checkpoint.Timeline()) : nullptr;
    state->CheckpointTime = static_cast<float>(checkpoint.Time());
    snapshoter->MakeSnapshot();
}

}  // namespace game::story
