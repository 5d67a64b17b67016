#pragma once
// What the forces of one step add up to: a displacement part and a rotation part.
#include "engine/math/Vector2.h"

namespace game::motion {

struct Impulse {
    engine::Vector2 Position{};
    float Rotation = 0;

    Impulse() = default;
    Impulse(engine::Vector2 position, float rotation) : Position(position), Rotation(rotation) {}
    explicit Impulse(engine::Vector2 position) : Position(position) {}
    explicit Impulse(float rotation) : Rotation(rotation) {}

    Impulse operator+(const Impulse& o) const { return {Position + o.Position, Rotation + o.Rotation}; }
    Impulse operator*(float s) const { return {Position * s, Rotation * s}; }
};

}  // namespace game::motion
