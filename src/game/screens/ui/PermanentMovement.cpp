/*
 * Moves the object each frame by its constant speed plus the frame's change in a sine offset.
 */
#include "game/screens/ui/PermanentMovement.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/time/Time.h"

ENGINE_REGISTER_COMPONENT(game::screens::PermanentMovement, "PermanentMovement")

namespace game::screens {

void PermanentMovement::Reflect(engine::TypeBuilder<PermanentMovement>& t) {
    t.Field("m_speed", &PermanentMovement::m_speed).Field("m_sinAmplitude", &PermanentMovement::m_sinAmplitude).Field("m_sinPeriod", &PermanentMovement::m_sinPeriod);
}

engine::Vector3 PermanentMovement::SinAt(float time) const { return m_sinAmplitude * std::sin(m_sinPeriod * time); }

void PermanentMovement::Step(float t, float dt) {
    engine::Transform* transform = GetTransform();
    // With amplitude 2 and m_sinPeriod 1, a step from time 0 to 0.5 adds 2 * sin(0.5), about 0.96;
    // over a full cycle these changes cancel out. Starting from the current position keeps moves
    // made by other code.
    transform->SetPosition(transform->Position() + m_speed * dt + (SinAt(t) - SinAt(t - dt)));
}

void PermanentMovement::Update() { Step(engine::Time::TimeSinceStart(), engine::Time::DeltaTime()); }

}  // namespace game::screens
