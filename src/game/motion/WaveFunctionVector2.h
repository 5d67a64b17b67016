#pragma once
// A wave function of 2D vectors (the wind of inertial bones), set in scenes.
#include "engine/math/Vector2.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/motion/WaveFunction.h"

namespace game::motion {

class WaveFunctionVector2 : public WaveFunction<engine::Vector2> {
public:
    static void Reflect(engine::TypeBuilder<WaveFunctionVector2>& t);

protected:
    // t clamped to 0..1, then straight interpolation.
    engine::Vector2 Lerp(const engine::Vector2& a, const engine::Vector2& b, float t) const override {
        return engine::Vector2::Lerp(a, b, t);
    }
};

}  // namespace game::motion
