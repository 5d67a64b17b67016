#pragma once
// The regions of one palette color.
#include <vector>

#include "engine/math/Color.h"
#include "game/coloring/engine/Blob.h"

namespace game::coloring {

class BlobGroup {
public:
    // --- asset data ---
    engine::Color m_representingColor;
    std::vector<Blob> m_blobs;

    const engine::Color& RepresentingColor() const { return m_representingColor; }
    void SetRepresentingColor(const engine::Color& c) { m_representingColor = c; }
    const std::vector<Blob>& Blobs() const { return m_blobs; }
    std::vector<Blob>& Blobs() { return m_blobs; }
    void SetBlobs(std::vector<Blob> blobs) { m_blobs = std::move(blobs); }

    // The mask colors of the blobs in list order, made afresh on every call.
    std::vector<engine::Color> BlobColors() const;
};

}  // namespace game::coloring
