/*
 * Runs draws and copies on the CPU. A material draw binds the chosen passes to one KernelContext
 * and then calls the resulting row functions band by band through Parallel::ForRows. The draw
 * without a material goes through ConvertTexture, which resamples row by row or, for equal sizes,
 * hands over to CopyTexture. Target pixels are created before the rows are split, because the
 * bands write straight into them.
 */
#include "engine/gfx/Graphics.h"

#include "engine/base/Exceptions.h"
#include "engine/gfx/KernelContext.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Parallel.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Shader.h"

#include <fmt/format.h>

#include <cstring>
#include <string>
#include <vector>

namespace engine::gfx {

namespace {

// Textures of ours that are targets get their pixels on first use.
void EnsurePixels(Texture& texture) {
    if (auto* rt = dynamic_cast<RenderTexture*>(&texture)) rt->Create();
}

const Color32* SourcePixelsOrNull(const Texture& t) { return t.HasPixels() ? t.Pixels().data() : nullptr; }

}  // namespace

void Graphics::Blit(const Texture& source, RenderTexture& target, const Material& material, int pass) {
    target.Create();
    Blit(source, target, material, PixelRect::Of(target.Width(), target.Height()), pass);
}

void Graphics::Blit(const Texture& source, RenderTexture& target, const Material& material, const PixelRect& area,
                    int pass) {
    if (&source == &target) throw InvalidOperationException("Blit: the source is the target");
    const Shader& shader = *material.GetShader();
    if (pass < -1 || pass >= shader.PassCount()) throw ArgumentOutOfRangeException("pass", std::to_string(pass));
    target.Create();
    const int w = target.Width(), h = target.Height();
    // Row functions may keep a reference to this context, so it has to stay alive until ForRows
    // has returned.
    KernelContext context(material, source, w, h);

    std::vector<RowFunction> rows;
    // A half-open range of passes: with three passes, -1 gives 0..3 and pass 2 gives 2..3.
    const int first = pass < 0 ? 0 : pass;
    const int last = pass < 0 ? shader.PassCount() : pass + 1;
    rows.reserve(size_t(last - first));
    for (int i = first; i < last; ++i) rows.push_back(shader.Pass(i).bind(context));
    // Clipping to the target keeps the row access below in bounds for an area that sticks out.
    const PixelRect band = area.Intersect(PixelRect::Of(w, h));
    if (rows.empty() || band.Empty()) return;

    // Every pass writes only its own pixel, so running all passes row by row
    // gives the same picture as pass after pass, with the row still in cache.
    Parallel::ForRows(band.Width(), band.Height(), [&](int b0, int b1) {
        // Bands count from the top of the clipped area: with band.y0 = 100, b0 = 10 starts at
        // target row 110.
        for (int y = band.y0 + b0; y < band.y0 + b1; ++y) {
            std::span<Color32> row(target.Row(y), size_t(w));
            for (const auto& fn : rows) fn(y, row);
        }
    });
}

void Graphics::Blit(const Texture& source, RenderTexture& target) {
    // Checked here because ConvertTexture accepts a texture copied onto itself and silently does
    // nothing.
    if (&source == &target) throw InvalidOperationException("Blit: the source is the target");
    ConvertTexture(source, target);
}

void Graphics::CopyTexture(const Texture& source, Texture& destination) {
    if (source.Width() != destination.Width() || source.Height() != destination.Height())
        throw ArgumentException(fmt::format("CopyTexture: source is {}x{} but destination is {}x{}", source.Width(),
                                            source.Height(), destination.Width(), destination.Height()));
    if (&source == &destination) return;
    EnsurePixels(destination);
    const Color32* in = SourcePixelsOrNull(source);
    auto out = destination.Pixels();
    // A source without pixels reads as transparent black, so copying it clears the destination.
    if (!in) {
        std::fill(out.begin(), out.end(), Color32{});
        return;
    }
    const int w = source.Width();
    Parallel::ForRows(w, source.Height(), [&](int y0, int y1) {
        // Bands cover separate rows, so threads never write the same bytes. The size_t cast comes
        // before the multiplication to keep large offsets out of int arithmetic.
        std::memcpy(out.data() + size_t(y0) * w, in + size_t(y0) * w, size_t(y1 - y0) * w * sizeof(Color32));
    });
}

void Graphics::ConvertTexture(const Texture& source, Texture& destination) {
    if (source.Width() == destination.Width() && source.Height() == destination.Height()) {
        CopyTexture(source, destination);
        return;
    }
    if (&source == &destination) return;
    EnsurePixels(destination);
    const int w = destination.Width(), h = destination.Height();
    // ResampleRow needs at least one source pixel to clamp its indices to, so an empty source is
    // handled here by clearing.
    if (!SourcePixelsOrNull(source) || source.Width() == 0 || source.Height() == 0) {
        auto out = destination.Pixels();
        std::fill(out.begin(), out.end(), Color32{});
        return;
    }
    Parallel::ForRows(w, h, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) ResampleRow(source, w, h, y, destination.Row(y));
    });
}

// The result is made in the source's size, so the size check in CopyTexture holds. A source
// without pixels gives a transparent black picture.
Texture2D Graphics::ReadPixels(const RenderTexture& source) {
    Texture2D result(source.Width(), source.Height());
    CopyTexture(source, result);
    return result;
}

}  // namespace engine::gfx
