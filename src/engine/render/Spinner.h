#pragma once
// Turns its object about the z axis: steadily at m_degreesPerSecond, or, when
// m_swingDegrees > 0, back and forth that many degrees either side of where it
// started, m_swingFrequency times a second. Runs on scaled time.
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

class Spinner : public Component {
public:
    // --- scene fields ---------------------------------------------------------
    float m_degreesPerSecond = 90.0f;
    float m_swingDegrees = 0.0f;
    float m_swingFrequency = 0.5f;
    float m_phase = 0.0f;  // swing phase offset in cycles, so neighbours need not move in step
    // ----------------------------------------------------------------------------

    static void Reflect(TypeBuilder<Spinner>& t);

protected:
    void Start() override;
    void Update() override;

private:
    float startAngle_ = 0.0f;
    double elapsed_ = 0.0;
};

}  // namespace engine
