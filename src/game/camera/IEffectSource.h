#pragma once
// An additive disturbance of the story camera (a bump, a sway).
#include "engine/math/Vector2.h"

namespace game::camera {

class IEffectSource {
public:
    virtual ~IEffectSource() = default;
    virtual engine::Vector2 Offset() const = 0;
    virtual float Zoom() const = 0;  // divides the view size; never 0
    virtual float Rotation() const = 0;
};

}  // namespace game::camera
