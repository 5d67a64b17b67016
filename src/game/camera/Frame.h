#pragma once
// A camera pose with a weight: where to look, how much to show, the roll.
// Frames add and scale field by field (weights too), so weighted sums of
// pre-weighted frames blend poses.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace engine {
class Camera;
}

namespace game::camera {

class IFrameSource;

struct Frame {
    engine::Vector2 position;
    float size = 0.0f;      // orthographic half-height, world units
    float rotation = 0.0f;  // roll, degrees
    float weight = 0.0f;

    static Frame None() { return {}; }
    // The camera's pose now, weight 1.
    static Frame From(const engine::Camera& camera);
    // The source's pose multiplied by its weight, and its weight.
    static Frame From(const IFrameSource& source);

    Frame operator+(const Frame& o) const { return {position + o.position, size + o.size, rotation + o.rotation, weight + o.weight}; }
    Frame operator*(float w) const { return {position * w, size * w, rotation * w, weight * w}; }

    // Tops a total weight below 1 up with `other`.
    Frame FillWith(const Frame& other) const;
    // Divided by its weight, unless that is (nearly) 1.
    Frame Normalized() const;
    engine::Quaternion RotationEuler() const { return engine::Quaternion::Euler(0, 0, rotation); }
};

}  // namespace game::camera
