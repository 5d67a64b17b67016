#pragma once
// How one bone of a character is simulated by its InertiaController.
#include <string>

#include "engine/reflect/ReflectFwd.h"

namespace game::motion {

class BoneConstants {
public:
    BoneConstants() = default;
    // The defaults of a bone added by name (InertiaController::AddBones).
    explicit BoneConstants(std::string boneName) : m_boneName(std::move(boneName)) {}

    // --- scene fields ---------------------------------------------------------
    std::string m_boneName;
    float m_mass = 0.2f;            // divides the movement impulse
    float m_spring = 1;             // pull back towards rest
    float m_damping = 0.1f;         // fraction of the impulse removed each step
    float m_gravity = 0;            // strength of the gravity swing
    float m_anglePower = 10;        // degrees of bone rotation per unit of simulated rotation
    float m_positionPower = 0;      // local-position units per unit of simulated displacement
    float m_simulatedAngle = 0;     // extra degrees added to the projection angle
    // ----------------------------------------------------------------------------

    const std::string& BoneName() const { return m_boneName; }
    float Mass() const { return m_mass; }
    float Spring() const { return m_spring; }
    float Damping() const { return m_damping; }
    float Gravity() const { return m_gravity; }
    float AnglePower() const { return m_anglePower; }
    float PositionPower() const { return m_positionPower; }
    float SimulatedAngle() const { return m_simulatedAngle; }

    static void Reflect(engine::TypeBuilder<BoneConstants>& t);
};

}  // namespace game::motion
