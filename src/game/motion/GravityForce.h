#pragma once
// Swings the bone by how much "down" lies along its projected x axis.
#include "game/motion/IForce.h"

namespace game::motion {

class GravityForce : public IForce {
public:
    Impulse GetImpulse(const ImpulseArguments& a) const override;
};

}  // namespace game::motion
