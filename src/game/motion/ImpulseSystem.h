#pragma once
// The forces acting on a simulated bone, summed in order.
#include <memory>
#include <vector>

#include "game/motion/IForce.h"

namespace game::motion {

class ImpulseSystem {
public:
    std::vector<std::unique_ptr<IForce>> impulses;

    Impulse GetImpulse(const ImpulseArguments& arguments) const {
        Impulse sum;
        for (const auto& force : impulses) sum = sum + force->GetImpulse(arguments);
        return sum;
    }
};

}  // namespace game::motion
