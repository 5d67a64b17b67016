/*
 * Turns the downward direction into an impulse that rotates the bone without displacing it.
 */
#include "game/motion/GravityForce.h"

#include "game/motion/BoneExtensions.h"

namespace game::motion {

Impulse GravityForce::GetImpulse(const ImpulseArguments& a) const {
    if (a.Constants().m_gravity == 0) return {};
    engine::Vector2 p = BoneExtensions::ProjectAgainstBone(*a.Bone(), {0, -1, 0}, *a.Transform, a.Constants().m_simulatedAngle);
    // At a total angle of 90 degrees p.x is 1, so a gravity of 2 gives a rotation of 2; at 0
    // degrees there is no swing.
    return Impulse(p.x * a.Constants().m_gravity);
}

}  // namespace game::motion
