#pragma once
// Helpers on skeleton bones for secondary motion.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}
namespace engine::skeleton {
class Bone;
}

namespace game::motion {

class BoneExtensions {
public:
    // `vector` turned about the view axis by (the bone's applied local rotation
    // + the transform's z rotation + addedRotation) degrees; its x and y.
    static engine::Vector2 ProjectAgainstBone(const engine::skeleton::Bone& bone, engine::Vector3 vector,
                                              const engine::Transform& transform, float addedRotation);
    // Adds `offset` to the bone's local position.
    static void AddOffset(engine::skeleton::Bone& bone, engine::Vector2 offset);
    // The bone's position in the scene (its skeleton's transform applied).
    static engine::Vector2 GetWorldPosition(const engine::skeleton::Bone& bone, const engine::Transform& transform);
};

}  // namespace game::motion
