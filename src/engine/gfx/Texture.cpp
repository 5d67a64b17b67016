#include "engine/gfx/Texture.h"

#include "engine/base/Exceptions.h"
#include "engine/gfx/Texture2D.h"

#include <string>

namespace engine::gfx {

// Large enough for any page we ship; guards against size overflow on bad input.
constexpr int MaxTextureSize = 16384;

Texture::Texture(int width, int height) { SetSize(width, height); }

void Texture::SetSize(int width, int height) {
    if (width < 0 || width > MaxTextureSize) throw ArgumentOutOfRangeException("width", std::to_string(width));
    if (height < 0 || height > MaxTextureSize) throw ArgumentOutOfRangeException("height", std::to_string(height));
    width_ = width;
    height_ = height;
}

void Texture::Allocate(Color32 fill) { pixels_.assign(size_t(width_) * size_t(height_), fill); }

void Texture::Free() {
    pixels_.clear();
    pixels_.shrink_to_fit();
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
