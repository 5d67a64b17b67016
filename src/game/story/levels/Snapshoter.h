#pragma once
// A copy of the play's State taken at each checkpoint, as JSON text (the six
// fields of State; the checkpoint timeline by name, its object kept beside the
// text), and put back on Restore. Observers hear of both, in list order.
#include <memory>
#include <string>
#include <vector>

#include "game/story/levels/IRestorable.h"
#include "game/story/levels/State.h"

namespace game::story {

class Snapshoter {
public:
    Snapshoter(std::shared_ptr<State> state, std::vector<IRestorable*> observers);

    void MakeSnapshot();
    // Without a snapshot, nothing changes.
    void Restore();
    bool HasSnapshot() const { return hasSnapshot; }
    const std::string& Snapshot() const { return snapshot; }

private:
    std::shared_ptr<State> state;
    std::vector<IRestorable*> restorable;
    bool hasSnapshot = false;
    std::string snapshot;
    std::shared_ptr<engine::TimelineAsset> snapshotTimeline;  // the object the text refers to
};

}  // namespace game::story
