#pragma once
// Color identity of regions: colors are equal when their RGBA distance is
// strictly below ComparisonAccuracy. Sampled colors drift a little from the
// stored mask colors (filtering, 8-bit storage), so nothing compares bit for bit.
#include <memory>

#include "engine/math/Color.h"

namespace engine {
class Sprite;
namespace gfx {
class Texture2D;
}
}  // namespace engine

namespace game::coloring {

struct Blob;
class BlobGroup;

class Utility {
public:
    static constexpr float DefaultComparisonAccuracy = 0.01f;
    // Tolerance of every color comparison of the coloring code.
    static float ComparisonAccuracy;

    static bool Compare(const engine::Color& a, const engine::Color& b);
    static bool Compare(const engine::Color& a, const Blob& b);
    // True when any blob of the group matches; false for a group without blobs.
    static bool Compare(const engine::Color& a, const BlobGroup& g);

    // The whole texture, pivot at the bottom-left, 100 pixels per unit.
    static std::shared_ptr<engine::Sprite> CreateFullTextureSprite(std::shared_ptr<const engine::gfx::Texture2D> texture);
};

}  // namespace game::coloring
