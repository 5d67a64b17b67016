#pragma once
// Draws and copies: the GPU command set of the engine, run on the CPU.
#include "engine/gfx/PixelRect.h"
#include "engine/gfx/Texture2D.h"

namespace engine::gfx {

class Material;
class RenderTexture;

class Graphics {
public:
    // Draws over the whole target with `material`: `pass` -1 runs every pass
    // in order, else only that pass. `source` is bound as "_MainTex" (the
    // material itself is not changed). Creates the target when needed. The
    // source must not be the target.
    static void Blit(const Texture& source, RenderTexture& target, const Material& material, int pass = -1);
    // The same draw over the rows of `area` only, for a draw known to change
    // nothing outside it. Kernels still see whole rows in the target's
    // coordinates and keep to the area's columns themselves (their material
    // tells them where); the columns only size the work for the thread pool.
    static void Blit(const Texture& source, RenderTexture& target, const Material& material, const PixelRect& area,
                     int pass = -1);
    // Without a material: copies `source` onto the target, scaled bilinearly
    // when the sizes differ.
    static void Blit(const Texture& source, RenderTexture& target);

    // Same-size copy; fails with an ArgumentException naming both sizes otherwise.
    static void CopyTexture(const Texture& source, Texture& destination);
    // Copy with scaling (by the source's filter mode) to the destination's size.
    static void ConvertTexture(const Texture& source, Texture& destination);

    // A readable copy of the render texture's pixels.
    static Texture2D ReadPixels(const RenderTexture& source);
};

}  // namespace engine::gfx
