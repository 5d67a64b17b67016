#pragma once
// What a force sees: the scaled step, the controller's transform (skeleton
// space to the scene) and the bone's state before this step.
#include "game/motion/BoneState.h"

namespace engine {
class Transform;
}

namespace game::motion {

struct ImpulseArguments {
    float DeltaTime = 0;
    const engine::Transform* Transform = nullptr;
    const BoneState* PrevState = nullptr;

    engine::skeleton::Bone* Bone() const { return PrevState->Bone; }
    const BoneConstants& Constants() const { return PrevState->Constants; }
};

}  // namespace game::motion
