/*
 * Forwards light and medium pulses to the world's haptics system, which Awake looks up once and
 * keeps.
 */
#include "game/story/presentation/characters/HapticVibrationController.h"

#include "engine/audio/Haptics.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_COMPONENT(game::story::HapticVibrationController, "VibrationController")

namespace game::story {

void HapticVibrationController::Reflect(engine::TypeBuilder<HapticVibrationController>& t) {
    t.Method("VibrateLight", &HapticVibrationController::VibrateLight)
        .Method("VibrateMedium", &HapticVibrationController::VibrateMedium)
        .Implements<VibrationController>("VibrationController");
}

void HapticVibrationController::Awake() { haptics = &GetGameObject()->GetWorld()->System<engine::Haptics>(); }

void HapticVibrationController::VibrateLight() {
    // Enabled() is virtual, so a derived class can put its own condition in place of the flag for
    // both pulses. Until Awake has run haptics is null, and a pulse asked for before that is
    // dropped.
    if (Enabled() && haptics) haptics->LightPulse();
}

void HapticVibrationController::VibrateMedium() {
    if (Enabled() && haptics) haptics->MediumPulse();
}

}  // namespace game::story
