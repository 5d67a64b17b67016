#pragma once
// Carries the previous step's impulse on (momentum).
#include "game/motion/IForce.h"

namespace game::motion {

class AccumulatedForce : public IForce {
public:
    Impulse GetImpulse(const ImpulseArguments& a) const override {
        return {a.PrevState->Velocity, a.PrevState->AngularVelocity};
    }
};

}  // namespace game::motion
