/*
 * Gives pixel-level access to an in-memory picture: single reads and writes, filtered sampling,
 * bulk replacement and copying from the active render texture. Reads outside the picture take the
 * nearest edge pixel in GetPixel32, while SetPixel32 ignores writes there.
 */
#include "engine/gfx/Texture2D.h"

#include "engine/core/Exceptions.h"
#include "engine/gfx/RenderTexture.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::gfx {

Texture2D::Texture2D(int width, int height, Color32 fill) : Texture(width, height) { Allocate(fill); }

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (Width() == 0 || Height() == 0) return {};
    x = std::clamp(x, 0, Width() - 1);
    y = std::clamp(y, 0, Height() - 1);
    return Row(y)[x];
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    Row(y)[x] = color;
    Touch();
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (Width() == 0 || Height() == 0) return Color::Clear();
    // Pixel centres lie at half positions. With width 4, u = 0.5 gives fx = 1.5, so pixels 1 and 2
    // mix equally.
    const float fx = u * Width() - 0.5f;
    const float fy = v * Height() - 0.5f;
    // floor, not a cast, keeps the weights from going negative: u = 0 gives fx = -0.5, hence x0 =
    // -1 and tx = 0.5, where truncation would give tx = -0.5.
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    const Color c00 = GetPixel(x0, y0), c10 = GetPixel(x0 + 1, y0);
    const Color c01 = GetPixel(x0, y0 + 1), c11 = GetPixel(x0 + 1, y0 + 1);
    auto lerp = [](const Color& a, const Color& b, float t) { return a + (b - a) * t; };
    return lerp(lerp(c00, c10, tx), lerp(c01, c11, tx), ty);
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    // The copy below writes to pixels_ directly, which does not mark the texture as written, so
    // the count is moved here. It moves even when the size check throws.
    Touch();
    if (pixels.size() != pixels_.size())
        throw ArgumentException(fmt::format("SetPixels32: {} pixels given for a {}x{} texture", pixels.size(), Width(), Height()));
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
}

void Texture2D::Reinitialize(int width, int height) {
    Touch();
    // Throws on a bad size before the old pixels are touched; after it, Allocate refills the whole
    // picture and nothing of the old one is kept.
    SetSize(width, height);
    Allocate();
}

void Texture2D::ReadPixels(RectInt source, int destX, int destY) {
    Touch();
    const RenderTexture* active = RenderTexture::Active();
    if (!active) throw InvalidOperationException("ReadPixels: no active render texture");
    if (!active->IsCreated()) throw InvalidOperationException("ReadPixels: the active render texture is not created");
    const bool inSource = source.x >= 0 && source.y >= 0 && source.width >= 0 && source.height >= 0 &&
                          source.x + source.width <= active->Width() && source.y + source.height <= active->Height();
    const bool inDest = destX >= 0 && destY >= 0 && destX + source.width <= Width() && destY + source.height <= Height();
    if (!inSource || !inDest)
        throw ArgumentException(fmt::format("ReadPixels: rectangle ({}, {}, {}, {}) to ({}, {}) is outside the {}x{} source or {}x{} texture",
                                            source.x, source.y, source.width, source.height, destX, destY,
                                            active->Width(), active->Height(), Width(), Height()));
    // Both pictures keep row 0 at the bottom, so no flip is needed: with source.y = 2 and destY =
    // 5, row 1 goes from 3 to 6. Reading through the const pointer leaves the render texture's
    // revision alone.
    for (int row = 0; row < source.height; ++row)
        std::memcpy(Row(destY + row) + destX, active->Row(source.y + row) + source.x, size_t(source.width) * sizeof(Color32));
}

}  // namespace engine::gfx
