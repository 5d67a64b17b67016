#pragma once
// The simulation state of one bone between frames.
#include "engine/math/Vector2.h"
#include "game/motion/BoneConstants.h"

namespace engine::skeleton {
class Bone;
}

namespace game::motion {

struct BoneState {
    engine::skeleton::Bone* Bone = nullptr;  // null when the skeleton lacks the bone (a content error)
    BoneConstants Constants;
    engine::Vector2 WorldPosition{};  // the bone's scene position after the last step
    engine::Vector2 Position{};       // simulated displacement
    engine::Vector2 Velocity{};       // the last impulse's position part
    float Rotation = 0;               // simulated rotation
    float AngularVelocity = 0;        // the last impulse's rotation part
};

}  // namespace game::motion
