/*
 * Describes the per-bone simulation settings to the reflection system under their member names,
 * which is how scene data reaches them; the forces and the controller read the members directly.
 */
#include "game/motion/BoneConstants.h"

#include "engine/reflect/Reflect.h"

namespace game::motion {

ENGINE_REGISTER_STRUCT(BoneConstants, "BoneConstants")

void BoneConstants::Reflect(engine::TypeBuilder<BoneConstants>& t) {
    t.Field("m_boneName", &BoneConstants::m_boneName);
    t.Field("m_mass", &BoneConstants::m_mass);
    t.Field("m_spring", &BoneConstants::m_spring);
    t.Field("m_damping", &BoneConstants::m_damping);
    t.Field("m_gravity", &BoneConstants::m_gravity);
    t.Field("m_anglePower", &BoneConstants::m_anglePower);
    t.Field("m_positionPower", &BoneConstants::m_positionPower);
    t.Field("m_simulatedAngle", &BoneConstants::m_simulatedAngle);
}

}  // namespace game::motion
