#pragma once
// What every brush shares: the timed routine that drives a drawing by its
// progress, and the flag that makes every running routine jump to its end.
#include <functional>
#include <memory>

#include "engine/routine/Routine.h"

namespace game::coloring {

class CanvasAnimation;

class BaseBrush {
public:
    // True only inside IPainter::FinishAnimation.
    static bool ForceFinish;

    // Calls `update` with the progress (0..1) on every step after the first,
    // over `duration` seconds of scaled game time, and always last with 1.
    static engine::Routine Animate(std::function<void(float)> update, float duration);
    // Starts Animate(update, time) on the slot and returns it.
    static std::shared_ptr<CanvasAnimation> AnimateIfCan(std::shared_ptr<CanvasAnimation> animation,
                                                         std::function<void(float)> update, float time);
};

}  // namespace game::coloring
