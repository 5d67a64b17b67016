#pragma once
// The bone's own movement since the last step, projected against the bone and
// divided by the step and the mass; it also swings the bone by its x part.
#include "game/motion/IForce.h"

namespace game::motion {

class MovementForce : public IForce {
public:
    Impulse GetImpulse(const ImpulseArguments& a) const override;
};

}  // namespace game::motion
