/*
 * Links a bone's own frame with the scene for the motion forces and the controller, by rotating
 * vectors, shifting the bone and reading its scene position.
 */
#include "game/motion/BoneExtensions.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/skeleton/Bone.h"

namespace game::motion {

engine::Vector2 BoneExtensions::ProjectAgainstBone(const engine::skeleton::Bone& bone, engine::Vector3 v,
                                                   const engine::Transform& transform, float addedRotation) {
    float deg = bone.AppliedRotation() + transform.EulerAngles().z + addedRotation;
    float r = deg * engine::Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    // Counterclockwise rotation that ignores v.z. At 90 degrees c is 0 and s is 1, so (0, -1)
    // becomes (1, 0).
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void BoneExtensions::AddOffset(engine::skeleton::Bone& bone, engine::Vector2 offset) { bone.AddOffset(offset); }

engine::Vector2 BoneExtensions::GetWorldPosition(const engine::skeleton::Bone& bone, const engine::Transform& transform) {
    engine::Vector3 p = transform.TransformPoint({bone.WorldX(), bone.WorldY(), 0});
    return {p.x, p.y};
}

}  // namespace game::motion
