/*
 * Places the rectangle's corners in bone space by scaling about its center, rotating, then
 * offsetting, and maps each through the bone's world transform.
 */
#include "engine/skeleton/RegionAttachment.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/skeleton/Bone.h"

namespace engine::skeleton {

void RegionAttachment::ComputeWorldVertices(const Bone& bone, Vector2 out[4]) const {
    // Half extents keep the picture centered on (x, y); a negative scale swaps opposite corners
    // and so mirrors it.
    float hw = width * scaleX / 2, hh = height * scaleY / 2;
    float r = rotation * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    const Vector2 corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i) {
        Vector2 local{x + corners[i].x * cs - corners[i].y * sn, y + corners[i].x * sn + corners[i].y * cs};
        out[i] = bone.LocalToWorld(local);
    }
}

}  // namespace engine::skeleton
