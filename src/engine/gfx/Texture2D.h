#pragma once
// A readable, writable texture (the CPU side of a GPU texture).
#include "engine/gfx/Texture.h"

namespace engine::gfx {

class RenderTexture;

struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Texture2D : public Texture {
public:
    Texture2D(int width, int height, Color32 fill = {});
    Texture2D(const Texture2D&) = default;
    Texture2D(Texture2D&&) noexcept = default;
    Texture2D& operator=(const Texture2D&) = default;
    Texture2D& operator=(Texture2D&&) noexcept = default;

    // Coordinates outside the texture are clamped to its edge.
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    Color32 GetPixel32(int x, int y) const;
    // Out-of-range writes are ignored.
    void SetPixel(int x, int y, const Color& color) { SetPixel32(x, y, Color32::FromColor(color)); }
    void SetPixel32(int x, int y, Color32 color);

    // Bilinear sample at normalised coordinates (0, 0 bottom-left; 1, 1
    // top-right), texel centers at (i + 0.5) / size, clamped at the edges.
    Color GetPixelBilinear(float u, float v) const;

    void SetPixels32(std::span<const Color32> pixels);
    std::vector<Color32> GetPixels32() const { return {pixels_.begin(), pixels_.end()}; }

    // Changes the size; the content becomes transparent black.
    void Reinitialize(int width, int height);

    // Copies `source` (a rectangle of the active render texture) to (destX,
    // destY). Fails without an active render texture or when out of bounds.
    void ReadPixels(RectInt source, int destX, int destY);

    // Marks the pixels as changed, so that the screen shows them (see Revision).
    void Apply() { Touch(); }
};

}  // namespace engine::gfx
