#pragma once
// The curves of one flight style. m_position gives the fraction 0..1 of the way
// from the start to the end position over time (seconds); m_scale the fraction
// of the way between the scales, except for a jump, where it holds the scales
// themselves (the autopilot rewrites its first three keys for each jump).
#include "engine/anim/AnimationCurve.h"
#include "engine/reflect/ReflectFwd.h"

namespace game::coloring {

struct AutopilotCurves {
    // --- scene fields ---------------------------------------------------------
    engine::AnimationCurve m_position;
    engine::AnimationCurve m_scale;
    // ----------------------------------------------------------------------------

    // The later of the two curves' last key times.
    float GetDuration() const;
    static float GetDuration(const engine::AnimationCurve& curve) { return curve.LastKeyTime(); }

    static void Reflect(engine::TypeBuilder<AutopilotCurves>& t);
};

}  // namespace game::coloring
