#pragma once
// Drifts its object at a constant speed with a sine wobble on top (clouds,
// floating props). The wobble is added as the change of the sine since the
// last frame, so the drift itself never accumulates the sine.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/ReflectFwd.h"

namespace game::screens {

class PermanentMovement : public engine::Component {
public:
    // --- scene fields ---------------------------------------------------------
    engine::Vector3 m_speed{1, 0, 0};  // units per scaled second
    engine::Vector3 m_sinAmplitude;
    float m_sinPeriod = 1.0f;          // angular frequency of the sine, radians per second
    // ----------------------------------------------------------------------------
    engine::Vector3 SinAt(float time) const;
    // One frame at game time `t` with scaled delta `dt` (Update runs it).
    void Step(float t, float dt);
    static void Reflect(engine::TypeBuilder<PermanentMovement>& t);

protected:
    void Update() override;
};

}  // namespace game::screens
