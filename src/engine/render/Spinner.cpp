/*
 * Turns an object about z on each update in one of two ways: a swing computes the angle outright
 * from the start angle and accumulated time, while a steady turn adds a small rotation to the
 * current one.
 */
#include "engine/render/Spinner.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/Reflect.h"
#include "engine/time/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Spinner, "Spinner")

void Spinner::Reflect(TypeBuilder<Spinner>& t) {
    t.Field("m_degreesPerSecond", &Spinner::m_degreesPerSecond);
    t.Field("m_swingDegrees", &Spinner::m_swingDegrees);
    t.Field("m_swingFrequency", &Spinner::m_swingFrequency);
    t.Field("m_phase", &Spinner::m_phase);
}

void Spinner::Start() { startAngle_ = GetTransform()->LocalEulerAngles().z; }

void Spinner::Update() {
    Transform* t = GetTransform();
    const float dt = Time::DeltaTime();
    if (m_swingDegrees > 0.0f) {
        elapsed_ += dt;
        // With phase 0, frequency 0.5 and swing 30, an elapsed 0.5 gives 0.25 cycles, a sine of 1
        // and so startAngle_ + 30.
        const double cycles = elapsed_ * m_swingFrequency + m_phase;
        const float angle = startAngle_ + m_swingDegrees * float(std::sin(cycles * 2.0 * double(Mathf::PI)));
        t->SetLocalEulerAngles({0.0f, 0.0f, angle});
    } else {
        t->Rotate({0.0f, 0.0f, m_degreesPerSecond * dt});
    }
}

}  // namespace engine
