#pragma once
// A skeleton's picture as textured triangles, one batch per run of slots that
// share a texture, in draw order: what the renderer draws. Positions are in
// the space the caller maps to (world space for a scene skeleton); colors are
// skeleton color x slot color x attachment color, alpha included.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/gfx/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"

namespace engine::skeleton {

class Skeleton;

struct SkeletonVertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

struct SkeletonBatch {
    std::shared_ptr<const gfx::Texture2D> texture;  // the authored texture (after overrides)
    std::vector<SkeletonVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, three per
};

class SkeletonGeometry {
public:
    // Swaps a slot's texture for drawing (texture overrides); returning null
    // skips the slot.
    using TextureMap = std::function<std::shared_ptr<const gfx::Texture2D>(const std::shared_ptr<const gfx::Texture2D>&)>;

    // Appends the skeleton's triangles to `out`, each point mapped by `toWorld`.
    static void Build(const Skeleton& skeleton, const Matrix4x4& toWorld, std::vector<SkeletonBatch>& out,
                      const TextureMap& textures = {});
};

}  // namespace engine::skeleton
