/*
 * Common interface through which ImpulseSystem adds up the forces on a bone.
 */
#pragma once
#include "game/motion/Impulse.h"
#include "game/motion/ImpulseArguments.h"

namespace game::motion {

class IForce {
public:
    // ImpulseSystem deletes forces through IForce pointers, which requires a virtual destructor.
    virtual ~IForce() = default;
    virtual Impulse GetImpulse(const ImpulseArguments& arguments) const = 0;
};

}  // namespace game::motion
