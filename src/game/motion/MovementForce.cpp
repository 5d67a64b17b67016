/*
 * Turns the bone's scene movement since its last simulated step into a displacement and a swing.
 */
#include "game/motion/MovementForce.h"

#include "game/motion/BoneExtensions.h"

namespace game::motion {

Impulse MovementForce::GetImpulse(const ImpulseArguments& a) const {
    // Both values are divisors below, so a zero in either gives no impulse.
    if (a.DeltaTime == 0 || a.Constants().m_mass == 0) return {};
    engine::Vector2 now = BoneExtensions::GetWorldPosition(*a.Bone(), *a.Transform);
    engine::Vector2 moved = now - a.PrevState->WorldPosition;
    engine::Vector2 p = BoneExtensions::ProjectAgainstBone(*a.Bone(), {moved.x, moved.y, 0}, *a.Transform,
                                                           a.Constants().m_simulatedAngle);
    // With a step of 2 and a mass of 0.2, k is 2.5, so a projected movement of (0.4, 0) gives
    // displacement (1, 0) and rotation 1.
    float k = 1.0f / a.DeltaTime / a.Constants().m_mass;
    return {p * k, p.x * k};
}

}  // namespace game::motion
