/*
 * Turns the object by multiplying a small rotation onto its local rotation each frame.
 */
#include "game/screens/ui/PermanentSpinning.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Reflect.h"
#include "engine/time/Time.h"

ENGINE_REGISTER_COMPONENT(game::screens::PermanentSpinning, "PermanentSpinning")

namespace game::screens {

void PermanentSpinning::Reflect(engine::TypeBuilder<PermanentSpinning>& t) { t.Field("m_euler", &PermanentSpinning::m_euler); }

void PermanentSpinning::Update() {
    engine::Transform* transform = GetTransform();
    // Scaling by the frame time keeps the rate independent of frame rate: 90 about z with a frame
    // of 0.02 seconds turns it 1.8 degrees.
    transform->SetLocalRotation(transform->LocalRotation() * engine::Quaternion::Euler(m_euler * engine::Time::DeltaTime()));
}

}  // namespace game::screens
