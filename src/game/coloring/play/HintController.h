#pragma once
// Holds the current hint of the coloring screen: shows its look, flies the
// camera to the first clean region of the selected color when the hint asks,
// and falls back to the default hint after the hint's number of completed colors.
#include <optional>

#include "engine/event/Event.h"
#include "game/coloring/engine/BlobGroup.h"
#include "game/coloring/play/HintRequest.h"

namespace game::coloring {

class IAutopilot;
class IGroupProgress;
class IHintDisplay;

class HintController {
public:
    HintController(IHintDisplay& display, IAutopilot& autopilot, IGroupProgress& progressTracker);

    engine::Event<> HintChanged;

    // The selected color; the coloring controller writes it on every color change.
    std::optional<BlobGroup> currentGroup;

    const HintRequest& CurrentHint() const { return request_; }
    void SetHint(HintRequest request);
    // After a color was completed (and the next one selected).
    void OnGroupCompleted(const BlobGroup& group);

    // The zoom a hint flies to.
    static constexpr float HintScale = 2.0f;

private:
    IHintDisplay& display_;
    IAutopilot& autopilot_;
    IGroupProgress& progressTracker_;
    HintRequest request_ = HintRequest::Default;
};

}  // namespace game::coloring
