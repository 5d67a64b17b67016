#pragma once
// Pulls the simulated displacement and rotation back towards rest.
#include "game/motion/IForce.h"

namespace game::motion {

class SpringForce : public IForce {
public:
    Impulse GetImpulse(const ImpulseArguments& a) const override {
        float k = a.Constants().m_spring * a.DeltaTime;
        return {a.PrevState->Position * -k, -a.PrevState->Rotation * k};
    }
};

}  // namespace game::motion
