#pragma once
// A picture drawn on a slot: a rectangle of `Width` x `Height` skeleton units
// centered on (X, Y) in its bone's space, turned by Rotation degrees and scaled,
// showing a whole texture (one PNG per body part).
#include <memory>
#include <string>

#include "engine/gfx/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine::skeleton {

class Bone;

class RegionAttachment {
public:
    std::string name;  // the attachment's own name (skins may file it under another key)
    std::string path;  // texture file, relative to the skeleton file's folder
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 1, height = 1;
    Color color = Color::White();
    std::shared_ptr<const gfx::Texture2D> texture;

    // The four corners in skeleton space (bottom-left, bottom-right, top-right,
    // top-left), placed by the bone's world transform.
    void ComputeWorldVertices(const Bone& bone, Vector2 out[4]) const;
    // Texture coordinates of the same corners (0, 0 bottom-left).
    static constexpr Vector2 UVs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
};

}  // namespace engine::skeleton
