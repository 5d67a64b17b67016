/*
 * Walks the slots in draw order and appends one quad for each visible attachment, starting a new
 * batch when the texture changes. Only neighboring slots share a batch, since merging across
 * others would change what is drawn on top.
 */
#include "engine/skeleton/SkeletonGeometry.h"

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

void SkeletonGeometry::Build(const Skeleton& skeleton, const Matrix4x4& toWorld, std::vector<SkeletonBatch>& out,
                             const TextureMap& textures) {
    // Starts null, so batches the caller already has in `out` are not extended.
    SkeletonBatch* batch = nullptr;
    for (const Slot* slot : skeleton.drawOrder) {
        const auto& att = slot->Attachment();
        if (!att) continue;
        Color color = skeleton.color * slot->color * att->color;
        if (color.a <= 0) continue;
        std::shared_ptr<const gfx::Texture2D> tex = att->texture ? att->texture : gfx::Texture::White();
        if (textures) {
            tex = textures(tex);
            if (!tex) continue;
        }
        if (!batch || batch->texture != tex) {
            out.push_back({tex, {}, {}});
            // Taken again after each push_back, which may move the batches in memory.
            batch = &out.back();
        }
        Vector2 corners[4];
        att->ComputeWorldVertices(slot->GetBone(), corners);
        // Indices count from the batch's first vertex: its second quad has base 4 and adds 4, 5, 6
        // and 4, 6, 7.
        auto base = static_cast<uint32_t>(batch->vertices.size());
        for (int i = 0; i < 4; ++i) {
            Vector3 p = toWorld.MultiplyPoint3x4({corners[i].x, corners[i].y, 0});
            batch->vertices.push_back({{p.x, p.y}, color, RegionAttachment::UVs[i]});
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) batch->indices.push_back(base + i);
    }
}

}  // namespace engine::skeleton
