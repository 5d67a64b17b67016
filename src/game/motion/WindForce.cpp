/*
 * Turns the summed wind at the current time into one step's impulse, with both the push and the
 * swing scaled by the step's DeltaTime.
 */
#include "game/motion/WindForce.h"

#include "game/motion/BoneExtensions.h"
#include "game/motion/WaveFunctionUtils.h"

namespace game::motion {

Impulse WindForce::GetImpulse(const ImpulseArguments& a) const {
    if (wind_.empty()) return {};
    engine::Vector2 w = WaveFunctionUtils::Cumulate(wind_, now_());
    engine::Vector2 p = BoneExtensions::ProjectAgainstBone(*a.Bone(), {w.x, w.y, 0}, *a.Transform, a.Constants().m_simulatedAngle);
    return {p * a.DeltaTime, a.DeltaTime * p.x};
}

}  // namespace game::motion
