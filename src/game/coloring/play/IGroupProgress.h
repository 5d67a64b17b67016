#pragma once
// What the hints and the tutorial read of a page's coloring progress: the
// first clean region of a color, how many colors are complete, and when a
// color completes. The page's progress tracker provides it.
#include <cstdint>
#include <optional>

#include "engine/event/Event.h"
#include "game/coloring/engine/Blob.h"
#include "game/coloring/engine/BlobGroup.h"

namespace game::coloring {

class IGroupProgress {
public:
    virtual ~IGroupProgress() = default;
    virtual std::optional<Blob> GetFirstNotCompletedBlob(const BlobGroup& group) const = 0;
    virtual int32_t CountCompletedGroups() const = 0;
    // Raised when the last region of a color is painted.
    virtual engine::Event<const BlobGroup&>& GroupCompletedEvent() = 0;
};

}  // namespace game::coloring
