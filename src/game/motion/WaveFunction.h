#pragma once
// A sine oscillation between two values: Apply(time) = Lerp(m_min, m_max, w)
// with w = (sin(m_period x time + m_offset) + 1) / 2, clamped to 0..1. The
// value type decides how to interpolate (Lerp).
#include <algorithm>
#include <cmath>

namespace game::motion {

template <typename T>
class WaveFunction {
public:
    virtual ~WaveFunction() = default;

    // --- scene fields ---------------------------------------------------------
    T m_min{};
    T m_max{};
    float m_period = 1;  // angular frequency, radians per second
    float m_offset = 0;  // phase, radians
    // ----------------------------------------------------------------------------

    T Apply(float time) const {
        float w = (std::sin(m_period * time + m_offset) + 1.0f) / 2.0f;
        return Lerp(m_min, m_max, std::clamp(w, 0.0f, 1.0f));
    }

protected:
    virtual T Lerp(const T& a, const T& b, float t) const = 0;
};

}  // namespace game::motion
