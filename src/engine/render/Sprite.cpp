/*
 * Builds sprites from a texture, a content key or a render texture, all ending in the one
 * constructor that checks texture, scale and rectangle. Sprites loaded by key are shared through a
 * map of weak pointers, which does not keep them alive and is emptied when the static state is
 * reset.
 */
#include "engine/render/Sprite.h"

#include <map>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Exceptions.h"
#include "engine/core/StaticState.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Png.h"

namespace engine {

namespace {
std::map<std::string, std::weak_ptr<const Sprite>>& Cache() {
    static std::map<std::string, std::weak_ptr<const Sprite>> cache;
    return cache;
}

const bool registered = StaticState::OnReset([] { Cache().clear(); });
}  // namespace

// A null texture becomes a 0 x 0 rectangle here, so the delegated constructor gets to report it.
// The pointer is copied rather than moved because the rectangle's arguments read it in the same
// call.
Sprite::Sprite(std::shared_ptr<const gfx::Texture2D> texture, float pixelsPerUnit, Vector2 pivot)
    : Sprite(texture, gfx::RectInt{0, 0, texture ? texture->Width() : 0, texture ? texture->Height() : 0},
             pixelsPerUnit, pivot) {}

Sprite::Sprite(std::shared_ptr<const gfx::Texture2D> texture, gfx::RectInt rect, float pixelsPerUnit, Vector2 pivot)
    : texture_(std::move(texture)), rect_(rect), pixelsPerUnit_(pixelsPerUnit), pivot_(pivot) {
    if (!texture_) throw ArgumentException("A sprite needs a texture");
    // The negated comparison also rejects NaN, which a plain "<= 0" test would let through.
    if (!(pixelsPerUnit_ > 0.0f)) throw ArgumentOutOfRangeException("pixelsPerUnit", std::to_string(pixelsPerUnit_));
    if (rect_.x < 0 || rect_.y < 0 || rect_.width < 1 || rect_.height < 1 ||
        rect_.x + rect_.width > texture_->Width() || rect_.y + rect_.height > texture_->Height())
        throw ArgumentException("Sprite rectangle lies outside its texture");
}

std::shared_ptr<const Sprite> Sprite::Load(const AssetKey& key) {
    if (key.Empty()) throw ArgumentException("Sprite key is empty");
    auto& cache = Cache();
    // An entry whose sprite has been released fails to lock and falls through to a fresh load,
    // which replaces it.
    if (auto it = cache.find(key.key); it != cache.end())
        if (auto alive = it->second.lock()) return alive;

    std::shared_ptr<const Sprite> sprite;
    try {
        auto texture = std::make_shared<gfx::Texture2D>(gfx::Png::Load(Content::Resolve(key.key)));
        texture->SetName(key.key);
        sprite = std::make_shared<Sprite>(std::move(texture));
    } catch (const std::exception& e) {
        throw ContentException("Cannot load sprite '" + key.key + "': " + e.what());
    }
    // Reached only after a successful load, so a failed key is not remembered and the next call
    // tries again.
    cache[key.key] = sprite;
    return sprite;
}

}  // namespace engine

namespace engine {

// The result does not enter the cache: each call reads the pixels again and makes a separate
// sprite.
std::shared_ptr<Sprite> Sprite::FromRenderTexture(const gfx::RenderTexture& source, float pixelsPerUnit, Vector2 pivot) {
    if (!source.IsCreated() || source.Width() < 1 || source.Height() < 1)
        throw InvalidOperationException("Cannot make a sprite of render texture '" + source.Name() + "': it has no pixels");
    auto copy = std::make_shared<gfx::Texture2D>(gfx::Graphics::ReadPixels(source));
    copy->SetName(source.Name().empty() ? "Sprite of a render texture" : source.Name());
    copy->SetFilterMode(source.GetFilterMode());
    return std::make_shared<Sprite>(std::move(copy), pixelsPerUnit, pivot);
}

}  // namespace engine
