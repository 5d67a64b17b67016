/*
 * Carries the strength of one tap from the timeline to VibrationScenario, Light unless set.
 */
#pragma once
// A haptic tap.
#include <cstdint>

#include "engine/timeline/Marker.h"

namespace game::story {

struct VibroMarker : engine::Marker {
    // VibrationScenario prints the integer when it rejects a value; the text names are registered
    // in StoryMarkers.cpp.
    enum class VibrationType : int32_t { Light = 0, Medium = 1 };
    VibrationType m_type = VibrationType::Light;  // --- timeline data
    VibrationType Type() const { return m_type; }
    std::string Identifier() const override { return "Vibro Marker"; }
    static void Reflect(engine::TypeBuilder<VibroMarker>& t);
};

}  // namespace game::story
