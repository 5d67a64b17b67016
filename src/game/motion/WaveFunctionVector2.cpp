/*
 * Registers the 2D wave with reflection and exposes the range, frequency and phase it inherits
 * from WaveFunction, so that scene data can set them.
 */
#include "game/motion/WaveFunctionVector2.h"

#include "engine/reflect/Reflect.h"

namespace game::motion {

ENGINE_REGISTER_STRUCT(WaveFunctionVector2, "WaveFunctionVector2")

void WaveFunctionVector2::Reflect(engine::TypeBuilder<WaveFunctionVector2>& t) {
    t.Field("m_min", &WaveFunctionVector2::m_min);
    t.Field("m_max", &WaveFunctionVector2::m_max);
    t.Field("m_period", &WaveFunctionVector2::m_period);
    t.Field("m_offset", &WaveFunctionVector2::m_offset);
}

}  // namespace game::motion
