/*
 * Reads and writes the enabled state straight through the user settings, so the component holds no
 * copy that could differ from them.
 */
#pragma once
// The vibration component that honours the player's vibration setting.
#include <memory>

#include "game/contracts/IUserSettings.h"
#include "game/story/presentation/characters/HapticVibrationController.h"

namespace game::story {

class Vibrator : public HapticVibrationController {
public:
    // Without settings this reports false, and SetEnabled drops the value.
    bool Enabled() const override { return settings && settings->VibroEnabled(); }
    void SetEnabled(bool value) override {
        if (settings) settings->SetVibroEnabled(value);
    }
    void Inject(engine::Container& container) override;
    static void Reflect(engine::TypeBuilder<Vibrator>& t);

private:
    std::shared_ptr<progress::IUserSettings> settings;
};

}  // namespace game::story
