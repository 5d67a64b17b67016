#pragma once
// A snapshot marker passed: on a skeleton's track it keeps the skeleton's
// place; elsewhere it keeps the choice counter (first pass saves, later restore).
#include <memory>

#include "game/story/levels/AnimationRestore.h"
#include "game/story/levels/IScenario.h"
#include "game/story/levels/ProgressRestore.h"
#include "game/story/levels/SnapshotMarker.h"

namespace game::story {

class SnapshotScenario : public IScenario<SnapshotMarker> {
public:
    SnapshotScenario(std::shared_ptr<AnimationRestore> animationRestore, std::shared_ptr<ProgressRestore> progressRestore)
        : animationRestore(std::move(animationRestore)), progressRestore(std::move(progressRestore)) {}
    void OnNotify(const SnapshotMarker& marker, EntryPoint& input) override;

private:
    std::shared_ptr<AnimationRestore> animationRestore;
    std::shared_ptr<ProgressRestore> progressRestore;
};

}  // namespace game::story
