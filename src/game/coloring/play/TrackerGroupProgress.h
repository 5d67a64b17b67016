#pragma once
// The page's progress tracker as the hints and the tutorial read it.
#include "game/coloring/play/IGroupProgress.h"
#include "game/coloring/play/ProgressTracker.h"

namespace game::coloring {

class TrackerGroupProgress : public IGroupProgress {
public:
    explicit TrackerGroupProgress(ProgressTracker& tracker) : tracker_(tracker) {}

    std::optional<Blob> GetFirstNotCompletedBlob(const BlobGroup& group) const override {
        return tracker_.GetFirstNotCompletedBlob(group);
    }
    int32_t CountCompletedGroups() const override { return tracker_.CountCompletedGroups(); }
    engine::Event<const BlobGroup&>& GroupCompletedEvent() override { return tracker_.GroupCompleted; }

private:
    ProgressTracker& tracker_;
};

}  // namespace game::coloring
