/*
 * Turns a marker's vibration type into the matching call on the vibrator, and throws for a type it
 * does not know.
 */
#pragma once
// A haptic tap of the marker's strength.
#include <string>

#include "engine/base/Exceptions.h"
#include "game/story/levels/IScenario.h"
#include "game/story/levels/IVibration.h"
#include "game/story/levels/VibroMarker.h"

namespace game::story {

class VibrationScenario : public IScenario<VibroMarker> {
public:
    explicit VibrationScenario(IVibration* vibrator) : vibrator(vibrator) {}
    void OnNotify(const VibroMarker& marker, EntryPoint&) override {
        switch (marker.Type()) {
            case VibroMarker::VibrationType::Light:
                if (vibrator) vibrator->LightVibration();
                return;
            case VibroMarker::VibrationType::Medium:
                if (vibrator) vibrator->MediumVibration();
                return;
        }
        // Known types return inside the switch even without a vibrator, so a null one mutes the
        // taps but an unknown value still throws.
        throw engine::ArgumentOutOfRangeException("type", std::to_string(static_cast<int>(marker.Type())));
    }

private:
    // Not owned: it must outlive this scenario, or be null.
    IVibration* vibrator;  // a component of the level scene
};

}  // namespace game::story
