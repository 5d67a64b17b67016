#pragma once
// Haptic taps as gameplay asks for them. Scenes hold a reference to the
// vibration component (`Ref<VibrationController>`); `Vibrator` is the one
// that honours the player's vibration setting.
namespace game::story {

class VibrationController {
public:
    virtual ~VibrationController() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool value) = 0;
    // Both do nothing while Enabled() is false.
    virtual void VibrateLight() = 0;
    virtual void VibrateMedium() = 0;
};

}  // namespace game::story
