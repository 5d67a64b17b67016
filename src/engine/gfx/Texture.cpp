/*
 * Manages the size, pixel storage and change count that textures share. Size and storage are set
 * separately, so a texture can have a size and no pixels until Allocate runs. Whatever replaces or
 * drops the pixels of an existing object also moves its count.
 */
#include "engine/gfx/Texture.h"

#include "engine/base/Exceptions.h"
#include "engine/gfx/Texture2D.h"

#include <string>

namespace engine::gfx {

// Large enough for any page we ship; guards against size overflow on bad input.
constexpr int MaxTextureSize = 16384;

Texture::Texture(int width, int height) { SetSize(width, height); }

// A copy has its own count, starting from the original's.
Texture::Texture(const Texture& other)
    : pixels_(other.pixels_),
      revision_(other.Revision()),
      width_(other.width_),
      height_(other.height_),
      filterMode_(other.filterMode_),
      name_(other.name_) {}

// The source keeps its width and height but loses its pixels, so its HasPixels() turns false
// unless its area is zero.
Texture::Texture(Texture&& other) noexcept
    : pixels_(std::move(other.pixels_)),
      revision_(other.Revision()),
      width_(other.width_),
      height_(other.height_),
      filterMode_(other.filterMode_),
      name_(std::move(other.name_)) {}

Texture& Texture::operator=(const Texture& other) {
    if (this == &other) return *this;
    pixels_ = other.pixels_;
    width_ = other.width_;
    height_ = other.height_;
    filterMode_ = other.filterMode_;
    name_ = other.name_;
    // The target's own count moves on and the other's is not taken over: two textures both at 5
    // would otherwise look unchanged after the assignment.
    Touch();
    return *this;
}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this == &other) return *this;
    pixels_ = std::move(other.pixels_);
    width_ = other.width_;
    height_ = other.height_;
    filterMode_ = other.filterMode_;
    name_ = std::move(other.name_);
    Touch();
    return *this;
}

void Texture::SetSize(int width, int height) {
    // Both sides are checked before either is stored, so a throw leaves the old size in place.
    if (width < 0 || width > MaxTextureSize) throw ArgumentOutOfRangeException("width", std::to_string(width));
    if (height < 0 || height > MaxTextureSize) throw ArgumentOutOfRangeException("height", std::to_string(height));
    width_ = width;
    height_ = height;
}

void Texture::Allocate(Color32 fill) {
    pixels_.assign(size_t(width_) * size_t(height_), fill);
    Touch();
}

void Texture::Free() {
    pixels_.clear();
    // clear() alone keeps the capacity; this asks for the memory itself to be given back.
    pixels_.shrink_to_fit();
    Touch();
}

const std::shared_ptr<const Texture2D>& Texture::White() {
    static const std::shared_ptr<const Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(4, 4, Color32{255, 255, 255, 255});
        t->SetName("White");
        return t;
    }();
    return white;
}

}  // namespace engine::gfx
