#pragma once
// Keyed curves as data: the labels, the coloring camera, the autopilot's
// flights and timeline field tracks read values from them.
//
// Scene / asset JSON (a registered record, so any component field of this type reads it):
//   { "m_keys": [ { "time": 0, "value": 0, "inTangent": 0, "outTangent": 2 },
//                 { "time": 1, "value": 1 } ] }       tangents default to 0
//
// Between two keys the value is the cubic Hermite spline through both values
// with the first key's out tangent and the second key's in tangent (slopes in
// value per second). Before the first key the curve holds the first value,
// after the last key the last value. Keys are kept sorted by time; an empty
// curve evaluates to 0.
#include <vector>

#include "engine/reflect/ReflectFwd.h"

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    static void Reflect(TypeBuilder<Keyframe>& t);
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1); an ease in and out between the two.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return m_keys; }
    int Length() const { return static_cast<int>(m_keys.size()); }
    // Time of the last key (0 for an empty curve).
    float LastKeyTime() const;
    // Rewrites the value of key `index` at run time, keeping its time and tangents.
    // Throws IndexOutOfRangeException for an index outside the keys.
    void SetKeyValue(int index, float value);
    // Adds a key in time order; returns its index.
    int AddKey(Keyframe key);

    static void Reflect(TypeBuilder<AnimationCurve>& t);

    // --- scene data ---
    std::vector<Keyframe> m_keys;

private:
    void Sort();
};

}  // namespace engine
