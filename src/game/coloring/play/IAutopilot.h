#pragma once
// Scripted camera flights (the hints' and the page flow's way to move the camera).
#include <functional>

#include "engine/math/Vector2.h"
#include "game/coloring/play/AutopilotStyle.h"

namespace game::coloring {

class IAutopilot {
public:
    virtual ~IAutopilot() = default;
    virtual bool IsOnAutopilot() const = 0;
    // Flies so that the normalised page point `position` (bottom-left origin)
    // is in view at `scale` (clamped to the camera's limits). `callback` runs
    // when the flight ends normally; a replaced or stopped flight never calls it.
    virtual void AutoPilotTo(engine::Vector2 position, float scale, AutopilotStyle style,
                             std::function<void()> callback) = 0;
    virtual void StopAutopilot() = 0;
};

}  // namespace game::coloring
