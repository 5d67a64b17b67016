#pragma once
// The hop-and-bounce of a tapped star down to a ground line, one position per
// step. A landing yields the point on the ground line, then the same point
// again as the vertical speed turns (kept by `bounciness`); the landing after
// which `jumpCount` is reached ends it.
#include <optional>

#include "engine/math/Vector3.h"

namespace game::collectables {

class DropSimulation {
public:
    DropSimulation(engine::Vector3 start, engine::Vector3 jumpVector, float gravity, float bounciness, float groundLevel,
                   int jumpCount);

    // The next position after `dt` seconds, or nothing once the drop has ended.
    std::optional<engine::Vector3> Next(float dt);
    bool Ended() const { return phase == Phase::Ended; }

private:
    enum class Phase { Moving, Landed, Bounced, Ended };

    engine::Vector3 position;
    engine::Vector3 velocity;
    engine::Vector3 acceleration;
    float bounciness;
    float groundLevel;
    int jumpCount;
    int landings = 0;
    Phase phase = Phase::Moving;
};

}  // namespace game::collectables
