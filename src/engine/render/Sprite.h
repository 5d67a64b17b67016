#pragma once
// A sprite: a rectangle of a texture with a pivot and a pixels-per-unit scale.
// Its size in world units is its rectangle in pixels / pixels per unit, so at
// the default 100 a 256 x 128 picture is 2.56 x 1.28 units.
#include <filesystem>
#include <memory>

#include "engine/asset/AssetKey.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Texture2D.h"
#include "engine/math/Vector2.h"

namespace engine {

class Sprite {
public:
    static constexpr float DefaultPixelsPerUnit = 100.0f;

    // The whole texture, pivot at the center.
    explicit Sprite(std::shared_ptr<const gfx::Texture2D> texture, float pixelsPerUnit = DefaultPixelsPerUnit,
                    Vector2 pivot = {0.5f, 0.5f});
    // A rectangle of the texture (pixels, from the bottom-left); pivot normalised
    // within the rectangle, (0, 0) its bottom-left corner.
    Sprite(std::shared_ptr<const gfx::Texture2D> texture, gfx::RectInt rect, float pixelsPerUnit, Vector2 pivot);

    const std::shared_ptr<const gfx::Texture2D>& Texture() const { return texture_; }
    gfx::RectInt Rect() const { return rect_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    Vector2 Pivot() const { return pivot_; }
    // Size in world units.
    Vector2 Size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

    // A PNG of the content folder by key ("sprites/moon.png"), whole texture,
    // default pixels per unit, centered pivot. Loads of one key share one sprite
    // while someone holds it. Fails with a ContentException naming the key.
    static std::shared_ptr<const Sprite> Load(const AssetKey& key);

    // A sprite of what a render texture holds now (a finished page, a
    // snapshot): its pixels are copied, so later draws into the target do not
    // change the sprite. Fails with an InvalidOperationException when the
    // render texture has no pixels.
    static std::shared_ptr<Sprite> FromRenderTexture(const gfx::RenderTexture& source,
                                                     float pixelsPerUnit = DefaultPixelsPerUnit,
                                                     Vector2 pivot = {0.5f, 0.5f});

private:
    std::shared_ptr<const gfx::Texture2D> texture_;
    gfx::RectInt rect_;
    float pixelsPerUnit_;
    Vector2 pivot_;
};

}  // namespace engine
