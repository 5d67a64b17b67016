#pragma once
// The level's vibration component until the presentation's Vibrator lands:
// the engine's haptic pulses, light or medium.
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/story/levels/IVibration.h"

namespace game::story {

class HapticsVibrator : public engine::Component, public IVibration {
public:
    static void Reflect(engine::TypeBuilder<HapticsVibrator>& t);
    void LightVibration() override;
    void MediumVibration() override;
};

}  // namespace game::story
