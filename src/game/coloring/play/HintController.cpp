/*
 * Applies a hint in a fixed order: store it, update the display, start the flight if one is wanted
 * and a clean region is left, then raise HintChanged.
 */
#include "game/coloring/play/HintController.h"

#include "game/coloring/play/IAutopilot.h"
#include "game/coloring/play/IGroupProgress.h"
#include "game/coloring/play/IHintDisplay.h"

namespace game::coloring {

HintController::HintController(IHintDisplay& display, IAutopilot& autopilot, IGroupProgress& progressTracker)
    : display_(display), autopilot_(autopilot), progressTracker_(progressTracker) {}

void HintController::SetHint(HintRequest request) {
    if (request.GroupsCount <= 0) request = HintRequest::Default;
    request_ = request;
    display_.SetStyleFrom(request_);
    if (request_.Autopilot != AutopilotType::None && currentGroup) {
        if (auto blob = progressTracker_.GetFirstNotCompletedBlob(*currentGroup))
            autopilot_.AutoPilotTo(blob->CenterPosition(), HintScale, request_.AutopilotStyle, nullptr);
    }
    HintChanged.Raise();
}

void HintController::OnGroupCompleted(const BlobGroup&) {
    // A hint with a count of 3 goes to 2, then 1, and the third completed color brings back the
    // default; HintChanged is raised only then.
    request_.GroupsCount -= 1;
    if (request_.GroupsCount <= 0) SetHint(HintRequest::Default);
}

}  // namespace game::coloring
