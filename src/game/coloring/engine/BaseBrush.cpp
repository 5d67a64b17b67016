/*
 * Drives a drawing callback by elapsed time: the routine works out its progress once per frame,
 * passes it on and ends after a step that reports 1. Setting the shared flag makes each running
 * routine report 1 at its next step.
 */
#include "game/coloring/engine/BaseBrush.h"

#include <algorithm>

#include "engine/base/StaticState.h"
#include "engine/time/Time.h"
#include "game/coloring/engine/CanvasAnimation.h"

namespace game::coloring {

bool BaseBrush::ForceFinish = false;

namespace {
const bool registered = engine::StaticState::OnReset([] { BaseBrush::ForceFinish = false; });
}

engine::Routine BaseBrush::Animate(std::function<void(float)> update, float duration) {
    const double start = engine::Time::TimeAsDouble();
    const double end = start + double(duration);
    co_await engine::NextFrame{};
    for (;;) {
        // Half a second into a two-second run gives 0.25. Equal start and end are handled apart
        // because the quotient would be 0 / 0.
        float progress;
        if (ForceFinish)
            progress = 1.0f;
        else if (start == end)
            progress = 0.0f;
        else
            progress = float(std::clamp((engine::Time::TimeAsDouble() - start) / (end - start), 0.0, 1.0));
        update(progress);
        if (progress >= 1.0f) co_return;
        co_await engine::NextFrame{};
    }
}

std::shared_ptr<CanvasAnimation> BaseBrush::AnimateIfCan(std::shared_ptr<CanvasAnimation> animation,
                                                         std::function<void(float)> update, float time) {
    animation->StartAnimation(Animate(std::move(update), time));
    return animation;
}

}  // namespace game::coloring
