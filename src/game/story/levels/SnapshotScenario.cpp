/*
 * Routes a marker by its context: a skeleton animation goes to the animation restore, and any
 * other context, null included, lets HasSave pick between loading and saving.
 */
#include "game/story/levels/SnapshotScenario.h"

#include "engine/skeleton/SkeletonAnimation.h"

namespace game::story {

void SnapshotScenario::OnNotify(const SnapshotMarker& marker, EntryPoint&) {
    if (auto* skeleton = dynamic_cast<engine::skeleton::SkeletonAnimation*>(marker.Context.Get())) {
        animationRestore->SnapshotReached(marker, *skeleton);
        return;
    }
    if (progressRestore->HasSave(marker))
        progressRestore->Load(marker);
    else
        progressRestore->Save(marker);
}

}  // namespace game::story
