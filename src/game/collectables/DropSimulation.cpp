/*
 * Steps a point under constant acceleration and bounces it off a horizontal line, using a small
 * state machine. A landing spans two calls, Landed then Bounced, before the point moves again or
 * the drop ends.
 */
#include "game/collectables/DropSimulation.h"

namespace game::collectables {

DropSimulation::DropSimulation(engine::Vector3 start, engine::Vector3 jumpVector, float gravity, float bounciness_,
                               float groundLevel_, int jumpCount_)
    : position(start),
      velocity(jumpVector),
      acceleration(0.0f, -gravity, 0.0f),
      bounciness(bounciness_),
      groundLevel(groundLevel_),
      jumpCount(jumpCount_),
      phase(jumpCount_ <= 0 ? Phase::Ended : Phase::Moving) {}

std::optional<engine::Vector3> DropSimulation::Next(float dt) {
    switch (phase) {
        case Phase::Ended: return std::nullopt;
        case Phase::Landed:
            // The speed is negative on landing: -4 with a bounciness of 0.75 becomes 3 upwards.
            velocity.y = -bounciness * velocity.y;
            phase = Phase::Bounced;
            return position;
        case Phase::Bounced:
            // Counted one call after the bounce, so the last landing still yields its point twice.
            if (++landings >= jumpCount) {
                phase = Phase::Ended;
                return std::nullopt;
            }
            phase = Phase::Moving;
            break;
        case Phase::Moving: break;
    }
    velocity = velocity + acceleration * dt;
    engine::Vector3 displacement = velocity * dt;
    if (displacement.y < 0.0f && position.y + displacement.y < groundLevel) {
        // The share of the step that fits above the line: from -2.6 with a displacement of -0.2
        // and ground at -2.7, f is 0.5, and x moves by half as well.
        float f = (groundLevel - position.y) / displacement.y;
        position = position + displacement * f;
        position.y = groundLevel;  // exactly on the line, whatever the rounding
        phase = Phase::Landed;
        return position;
    }
    position = position + displacement;
    return position;
}

}  // namespace game::collectables
