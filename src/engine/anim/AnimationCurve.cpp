/*
 * Evaluates keyed curves as cubic Hermite splines and edits their keys. The constructor sorts what
 * it is given, whereas reflection fills m_keys directly, so Evaluate checks the order itself
 * before its binary search. AddKey also searches by time and relies on keys that are already
 * sorted.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER_STRUCT(Keyframe, "Keyframe")
void Keyframe::Reflect(TypeBuilder<Keyframe>& t) {
    t.Field("time", &Keyframe::time).Field("value", &Keyframe::value).Field("inTangent", &Keyframe::inTangent).Field("outTangent", &Keyframe::outTangent);
}

ENGINE_REGISTER_STRUCT(AnimationCurve, "AnimationCurve")
void AnimationCurve::Reflect(TypeBuilder<AnimationCurve>& t) {
    t.Field("m_keys", &AnimationCurve::m_keys);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) { Sort(); }

// Gives both inner tangents the chord's slope, which makes the cubic a straight line: (0, 10) to
// (2, 20) has slope 5 and reads 12.5 at time 0.5. Equal times take slope 0 to avoid dividing by
// zero.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

void AnimationCurve::Sort() {
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    // Scene data may hand us unsorted keys; they are read straight into m_keys.
    if (m_keys.empty()) return 0.0f;
    // The copy is sorted by its constructor, so this recurses once; the curve itself stays
    // unsorted and pays for a copy on every call.
    if (!std::is_sorted(m_keys.begin(), m_keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; }))
        return AnimationCurve(m_keys).Evaluate(time);
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    float s = (time - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are per second while s runs from 0 to 1, hence the factor span. With flat tangents
    // from 0 to 1, s = 0.25 gives 0.15625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

float AnimationCurve::LastKeyTime() const {
    float last = 0.0f;
    for (auto& k : m_keys) last = std::max(last, k.time);
    return m_keys.empty() ? 0.0f : last;
}

void AnimationCurve::SetKeyValue(int index, float value) {
    if (index < 0 || index >= Length()) throw IndexOutOfRangeException();
    m_keys[static_cast<size_t>(index)].value = value;
}

int AnimationCurve::AddKey(Keyframe key) {
    // A key with an equal time goes after the existing ones: adding time 1 to 0, 1, 1, 2 returns
    // index 3.
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    auto it = m_keys.insert(at, key);
    return static_cast<int>(it - m_keys.begin());
}

}  // namespace engine
