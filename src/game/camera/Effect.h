/*
 * Holds the combined effect that the framer applies and later takes back. Summing starts from
 * None, whose zoom is 1 because zooms multiply.
 */
#pragma once
// An additive camera disturbance: offsets and rolls add, zooms multiply.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace game::camera {

class IEffectSource;

struct Effect {
    engine::Vector2 offset;
    float zoom = 1.0f;
    float rotation = 0.0f;

    static Effect None() { return {}; }
    static Effect From(const IEffectSource& source);
    // Zooms 1.5 and 2 combine to 3, while rolls 5 and -2 combine to 3 degrees.
    Effect operator+(const Effect& o) const { return {offset + o.offset, zoom * o.zoom, rotation + o.rotation}; }
    engine::Quaternion RotationEuler() const { return engine::Quaternion::Euler(0, 0, rotation); }
    engine::Quaternion RotationEulerInverse() const { return engine::Quaternion::Euler(0, 0, -rotation); }
};

}  // namespace game::camera
