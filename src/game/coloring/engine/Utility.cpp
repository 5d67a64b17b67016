/*
 * Decides whether a sampled color belongs to a region or to a group of regions, and wraps a
 * texture as a sprite. The blob and group overloads end in the color overload, so one shared
 * tolerance governs them all.
 */
#include "game/coloring/engine/Utility.h"

#include <cmath>

#include "engine/base/StaticState.h"
#include "engine/render/Sprite.h"
#include "game/coloring/engine/Blob.h"
#include "game/coloring/engine/BlobGroup.h"

namespace game::coloring {

float Utility::ComparisonAccuracy = Utility::DefaultComparisonAccuracy;

namespace {
// Every new world starts with the default tolerance, whatever a test set.
const bool registered = engine::StaticState::OnReset([] { Utility::ComparisonAccuracy = Utility::DefaultComparisonAccuracy; });
}  // namespace

// Alpha counts like the other channels. At the default 0.01, one channel off by 2/255 (0.0078)
// still matches, while 3/255 (0.0118) does not.
bool Utility::Compare(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return std::sqrt(dr * dr + dg * dg + db * db + da * da) < ComparisonAccuracy;
}

bool Utility::Compare(const engine::Color& a, const Blob& b) { return Compare(a, b.m_maskColor); }

bool Utility::Compare(const engine::Color& a, const BlobGroup& g) {
    for (const Blob& blob : g.m_blobs)
        if (Compare(a, blob)) return true;
    return false;
}

std::shared_ptr<engine::Sprite> Utility::CreateFullTextureSprite(std::shared_ptr<const engine::gfx::Texture2D> texture) {
    // The size is read before the move below empties the pointer.
    const engine::gfx::RectInt rect{0, 0, texture->Width(), texture->Height()};
    return std::make_shared<engine::Sprite>(std::move(texture), rect, 100.0f, engine::Vector2(0.0f, 0.0f));
}

}  // namespace game::coloring
