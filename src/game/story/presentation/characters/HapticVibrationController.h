#pragma once
// The vibration component of a scene: light and medium pulses from the
// engine's haptics, switched on and off by a plain flag. Vibrator is the one
// the game uses; it honours the player's setting instead.
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/VibrationController.h"

namespace engine {
class Haptics;
}

namespace game::story {

class HapticVibrationController : public engine::Component, public VibrationController {
public:
    bool Enabled() const override { return enabled; }
    void SetEnabled(bool value) override { enabled = value; }
    void VibrateLight() override;
    void VibrateMedium() override;
    static void Reflect(engine::TypeBuilder<HapticVibrationController>& t);

protected:
    void Awake() override;

private:
    engine::Haptics* haptics = nullptr;  // the world's, which outlives every component
    bool enabled = true;
};

}  // namespace game::story
