/*
 * Mirrors a view model into plain fields that the layer's drawing code reads, and fades the
 * opacity. Changes arrive through the view model's three events; Step then moves the opacity, call
 * by call, towards the target that OnVisibilityChanged has set.
 */
#include "game/coloring/play/Label.h"

#include <algorithm>

namespace game::coloring {

Label::Label(float updateDuration) : updateDuration_(updateDuration) {
    // The view model lives inside the label, so the handlers never outlive it.
    viewModel_.ContentChanged.Subscribe([this] { text_ = viewModel_.Text(); });
    viewModel_.PointChanged.Subscribe([this] {
        anchor_ = viewModel_.Position();
        side_ = viewModel_.Size() * viewModel_.Scale();
    });
    viewModel_.VisibilityChanged.Subscribe([this] { OnVisibilityChanged(); });
}

void Label::OnVisibilityChanged() {
    active_ = viewModel_.Active();
    // Deactivation skips the fade, so a label that goes back to the pool starts its next use at
    // opacity 0.
    if (!active_) {
        opacity_ = targetOpacity_ = 0.0f;
        return;
    }
    targetOpacity_ = viewModel_.Visible() ? 1.0f : 0.0f;
    if (updateDuration_ <= 0.0f) opacity_ = targetOpacity_;
}

void Label::Hide() {
    if (active_) viewModel_.SetActive(false);
}

void Label::Step(float dt) {
    if (!active_ || opacity_ == targetOpacity_) return;
    // With a duration of 0.2 and dt 0.05 the step is 0.25. The min and max below land exactly on
    // the target, which the equality test above relies on to stop.
    const float step = updateDuration_ > 0.0f ? dt / updateDuration_ : 1.0f;
    opacity_ = opacity_ < targetOpacity_ ? std::min(targetOpacity_, opacity_ + step) : std::max(targetOpacity_, opacity_ - step);
}

}  // namespace game::coloring
