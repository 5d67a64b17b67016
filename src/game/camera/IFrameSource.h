#pragma once
// Something that asks the story camera to look somewhere, with a weight.
#include "engine/math/Vector2.h"
#include "game/camera/RemoveCondition.h"

namespace game::camera {

class IFrameSource {
public:
    virtual ~IFrameSource() = default;
    virtual engine::Vector2 Position() const = 0;
    virtual float Size() const = 0;
    virtual float Rotation() const = 0;
    virtual float Weight() const = 0;
    virtual camera::RemoveCondition GetRemoveCondition() const = 0;
};

}  // namespace game::camera
