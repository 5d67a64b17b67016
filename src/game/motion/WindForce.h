#pragma once
// The sum of the wind waves at the current game time, projected against the
// bone; it swings the bone by its x part as well.
#include <functional>
#include <vector>

#include "game/motion/IForce.h"
#include "game/motion/WaveFunctionVector2.h"

namespace game::motion {

class WindForce : public IForce {
public:
    // `wind` is read at every step (scene data may change it); `now` gives the game time.
    WindForce(const std::vector<WaveFunctionVector2>& wind, std::function<float()> now) : wind_(wind), now_(std::move(now)) {}
    Impulse GetImpulse(const ImpulseArguments& a) const override;

private:
    const std::vector<WaveFunctionVector2>& wind_;
    std::function<float()> now_;
};

}  // namespace game::motion
