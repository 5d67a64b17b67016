/*
 * Runs one camera flight at a time by writing the Pilot's targets. AutoPilotTo captures the start
 * and the clamped end, Advance then evaluates the style's curves at the elapsed time, and the
 * flight's callback runs once the duration is reached. A style needs its curves set before it can
 * be flown.
 */
#include "game/coloring/play/Autopilot.h"

#include "engine/base/Exceptions.h"
#include "game/coloring/play/Pilot.h"

namespace game::coloring {

using engine::Vector2;

Autopilot::Autopilot(Pilot& pilot, std::function<double()> clock) : pilot_(pilot), clock_(std::move(clock)) {}

void Autopilot::SetCurves(AutopilotStyle style, AutopilotCurves curves) { curvesMap_[style] = std::move(curves); }

const AutopilotCurves* Autopilot::Curves(AutopilotStyle style) const {
    auto it = curvesMap_.find(style);
    return it == curvesMap_.end() ? nullptr : &it->second;
}

void Autopilot::AutoPilotTo(Vector2 position, float scale, AutopilotStyle style, std::function<void()> callback) {
    auto it = curvesMap_.find(style);
    if (it == curvesMap_.end())
        throw engine::InvalidOperationException("no curves for the flight style " +
                                                std::to_string(static_cast<int>(style)));
    Flight flight;
    // Points into the map, so replacing this style's curves also affects a flight under way.
    flight.curves = &it->second;
    flight.jump = style == AutopilotStyle::Jump;
    flight.fromPosition = pilot_.TargetPosition;
    flight.fromScale = pilot_.TargetScale;
    flight.toScale = pilot_.ClampScale(scale);
    // The position is converted and clamped for the scale at arrival, not the current one, so the
    // clamped scale must be known first.
    flight.toPosition = pilot_.ClampPosition(pilot_.NormalToLocal(position, flight.toScale), flight.toScale);
    flight.callback = std::move(callback);
    if (flight.jump) {
        engine::AnimationCurve& curve = it->second.m_scale;
        if (curve.Length() < 3)
            throw engine::InvalidOperationException("the jump scale curve needs at least three keys");
        // Out half-way towards the whole page, then in to the target.
        const float mean = (flight.fromScale + flight.toScale) / 2;
        curve.SetKeyValue(0, flight.fromScale);
        // From scale 2 to 4 the mean is 3 and the middle key becomes 3 + (1 - 3) * 0.5 = 2.
        curve.SetKeyValue(1, mean + (1.0f - mean) * 0.5f);
        curve.SetKeyValue(2, flight.toScale);
    }
    flight_ = std::move(flight);  // a running flight is dropped with its callback
}

void Autopilot::Advance() {
    if (!flight_) return;
    Flight& f = *flight_;
    // The first step only stamps the start time; the targets begin to move on the next one.
    if (!f.started) {
        f.started = true;
        f.duration = f.curves->GetDuration();
        f.startTime = clock_();
        return;
    }
    const float t = static_cast<float>(clock_() - f.startTime);
    pilot_.TargetPosition = f.fromPosition + (f.toPosition - f.fromPosition) * f.curves->m_position.Evaluate(t);
    pilot_.TargetScale = f.jump ? f.curves->m_scale.Evaluate(t)
                                : f.fromScale + f.curves->m_scale.Evaluate(t) * (f.toScale - f.fromScale);
    if (t >= f.duration) {
        // The callback is taken out and the flight cleared before the call, so the callback sees
        // no running flight and a new one it starts is kept.
        auto callback = std::move(f.callback);
        flight_.reset();
        if (callback) callback();
    }
}

}  // namespace game::coloring
