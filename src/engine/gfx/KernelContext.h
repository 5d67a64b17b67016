#pragma once
// What a pass sees during one draw: the target's size, the material and the
// source bound as "_MainTex". Textures are read row by row at the target's
// pixel centers, so kernels never deal with size differences themselves.
#include "engine/gfx/Color32.h"

#include <memory>
#include <span>

namespace engine::gfx {

class Material;
class Texture;

class KernelContext {
public:
    static constexpr int ScratchSlots = 4;

    KernelContext(const Material& material, const Texture& source, int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const Material& GetMaterial() const { return material_; }
    const Texture& MainTex() const { return source_; }

    // The material's texture of that id, or the draw's source for "_MainTex".
    // Null when the material has none.
    const Texture* GetTexture(int propertyId) const;

    // Normalised coordinates of a target pixel's center.
    float U(int x) const { return (float(x) + 0.5f) / float(width_); }
    float V(int y) const { return (float(y) + 0.5f) / float(height_); }

    // Row `y` of `texture` as seen at the target's pixel centers, Width()
    // pixels. A texture of the target's size is read in place; another size is
    // resampled (by its filter mode) into this thread's scratch buffer `slot`,
    // valid until the same slot is used again. A null texture, or one without
    // pixels, reads as transparent black.
    const Color32* SampleRow(const Texture* texture, int y, int slot = 0) const;
    const Color32* SourceRow(int y, int slot = 0) const { return SampleRow(&source_, y, slot); }

private:
    const Material& material_;
    const Texture& source_;
    int width_;
    int height_;
};

// Resamples row `y` of `src` onto a row of `width` pixels of a target
// `height` rows high (pixel centers mapped onto each other).
void ResampleRow(const Texture& src, int width, int height, int y, Color32* out);

}  // namespace engine::gfx
