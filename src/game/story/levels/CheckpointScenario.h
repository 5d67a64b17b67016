#pragma once
// A checkpoint passed: the revive returns here; the state is snapshot.
#include <functional>
#include <memory>

#include "game/story/levels/Checkpoint.h"
#include "game/story/levels/IScenario.h"
#include "game/story/levels/Snapshoter.h"
#include "game/story/levels/State.h"

namespace game::story {

class CheckpointScenario : public IScenario<Checkpoint> {
public:
    // Timelines are shared assets: `owning` gives the shared handle of the
    // timeline a marker lies on (the one playing), so a rewind can play it again.
    using OwningTimeline = std::function<std::shared_ptr<engine::TimelineAsset>(const engine::TimelineAsset*)>;
    CheckpointScenario(std::shared_ptr<State> state, std::shared_ptr<Snapshoter> snapshoter, OwningTimeline owning)
        : state(std::move(state)), snapshoter(std::move(snapshoter)), owning(std::move(owning)) {}
    void OnNotify(const Checkpoint& checkpoint, EntryPoint& input) override;

private:
    std::shared_ptr<State> state;
    std::shared_ptr<Snapshoter> snapshoter;
    OwningTimeline owning;
};

}  // namespace game::story
