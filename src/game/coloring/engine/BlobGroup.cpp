/*
 * Copies the mask colors out of a group's blobs into a vector the caller owns.
 */
#include "game/coloring/engine/BlobGroup.h"

namespace game::coloring {

std::vector<engine::Color> BlobGroup::BlobColors() const {
    std::vector<engine::Color> colors;
    colors.reserve(m_blobs.size());
    for (const Blob& blob : m_blobs) colors.push_back(blob.m_maskColor);
    return colors;
}

}  // namespace game::coloring
