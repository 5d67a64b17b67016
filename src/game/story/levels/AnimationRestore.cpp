/*
 * Saves a skeleton's position per marker and restores it when the same marker is reached again.
 */
#include "game/story/levels/AnimationRestore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"

namespace game::story {

void AnimationRestore::SnapshotReached(const SnapshotMarker& marker, engine::skeleton::SkeletonAnimation& skeleton) {
    engine::Transform& transform = *skeleton.GetGameObject()->GetTransform();
    // The key is the marker's address alone, so the marker must stay at that address between
    // passes, and a second skeleton reaching it would get the first one's position.
    auto it = memory.find(&marker);
    if (it == memory.end()) {
        memory.emplace(&marker, transform.Position());
        return;
    }
    transform.SetPosition(it->second);
    if (engine::skeleton::AnimationState* state = skeleton.GetAnimationState())
        if (engine::skeleton::TrackEntry* entry = state->GetCurrent(0)) entry->SetMixDuration(0.0f);
}

}  // namespace game::story
