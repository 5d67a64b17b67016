/*
 * Marks regions in a highlight texture and blends from the previous marks to the new ones through
 * the slot's mix material. Both entry points swap the canvas's two highlight textures, draw the
 * new marks into the current one and bind both to the mix. One then starts a timed fade, the other
 * goes straight to full blend. The swap has to come before the draw, or the marks being faded from
 * would be overwritten.
 */
#include "game/coloring/engine/HighlightBrush.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/gfx/ColorMatcher.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "game/coloring/engine/BaseBrush.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/engine/MaskRegions.h"
#include "game/coloring/engine/PainterKernels.h"
#include "game/coloring/engine/Utility.h"

namespace game::coloring {

namespace {
const int MainTexId = engine::gfx::Shader::PropertyToID("_MainTex");
const int CurTexId = engine::gfx::Shader::PropertyToID("_CurTex");
const int PrevTexId = engine::gfx::Shader::PropertyToID("_PrevTex");
const int MaskColorsId = engine::gfx::Shader::PropertyToID("_MaskColors");
const int BlendId = engine::gfx::Shader::PropertyToID("_Blend");
}  // namespace

HighlightBrush::HighlightBrush(std::shared_ptr<const engine::gfx::Shader> mixShader,
                               std::shared_ptr<const engine::gfx::Shader> checkerboardShader)
    : mixShader_(std::move(mixShader)),
      checkerboardMaterial_(std::make_shared<engine::gfx::Material>(std::move(checkerboardShader))) {
    highlightColors_.fill(engine::Color::Clear());
}

void HighlightBrush::DrawCheckerboard(Canvas& canvas, std::span<const engine::Color> blobColors) {
    if (blobColors.size() > MaxColors) {
        // Pages keep every color within the limit; a bigger request shows its first regions.
        engine::Log::Warning("HighlightBrush", "{} regions asked for, only the first {} are highlighted", blobColors.size(),
                             MaxColors);
        // The cut also keeps the copy below within the fixed array, and the bounds limited to the
        // regions drawn.
        blobColors = blobColors.first(MaxColors);
    }
    std::copy(blobColors.begin(), blobColors.end(), highlightColors_.begin());
    // The array outlives the call, so slots left from a longer list are cleared. Otherwise going
    // from five regions to two would keep three old ones marked.
    std::fill(highlightColors_.begin() + std::ptrdiff_t(blobColors.size()), highlightColors_.end(), engine::Color::Clear());
    const auto& mask = canvas.Page()->MaskTexture();
    engine::gfx::PixelRect bounds;
    for (const engine::Color& c : blobColors)
        bounds = bounds.Union(canvas.Regions().BoundsOf(engine::gfx::ColorMatcher(c, Utility::ComparisonAccuracy)));
    canvas.SetHighlightBounds(bounds);
    checkerboardMaterial_->SetColorArray(MaskColorsId, highlightColors_);
    checkerboardMaterial_->SetTexture(MainTexId, mask);
    if (OwnCheckerboard()) {
        // The same pixels as the draw, from the regions' runs: the mask is not read again.
        PainterKernels::MarkCheckerboard(canvas.Regions(), highlightColors_, *canvas.HighlightTexture(),
                                         canvas.HighlightMarks(), nextMarks_);
        return;
    }
    engine::gfx::Graphics::Blit(*mask, *canvas.HighlightTexture(), *checkerboardMaterial_);
    // This draw does not report which pixels it marked, so the spans kept for the texture no
    // longer describe it.
    canvas.HighlightMarks().Invalidate();
}

// Compares shader identity: the kernel stands in for this one checkerboard shader, and a different
// shader takes the Blit path.
bool HighlightBrush::OwnCheckerboard() const {
    return checkerboardMaterial_->GetShader() == PainterKernels::HighlightCheckerboard();
}

// The textures are bound again each time, because a swap exchanges which one is current and which
// is previous.
const std::shared_ptr<engine::gfx::Material>& HighlightBrush::PrepareMix(Canvas& canvas, float blend) {
    const auto& mix = canvas.HighlightAnimation()->GetMaterial(mixShader_);
    mix->SetTexture(MainTexId, canvas.Page()->MainTexture());
    mix->SetTexture(CurTexId, canvas.HighlightTexture());
    mix->SetTexture(PrevTexId, canvas.PrevHighlightTexture());
    mix->SetFloat(BlendId, blend);
    return mix;
}

std::shared_ptr<CanvasAnimation> HighlightBrush::HighlightBlob(Canvas& canvas, engine::gfx::RenderTexture*,
                                                               std::span<const engine::Color> blobColors, float time) {
    canvas.SwapHighlightTextures();
    DrawCheckerboard(canvas, blobColors);
    std::shared_ptr<engine::gfx::Material> mix = PrepareMix(canvas, 0.0f);
    // The routine holds a plain pointer to the canvas, which is why the canvas stops its slots on
    // destruction and so drops the routine. The rows are captured by value after the swap and
    // draw: marks on rows [10, 30) and [50, 60) give [10, 60) for the whole fade.
    Canvas* target = &canvas;
    // The fade changes the rows where either highlight marks something.
    const engine::gfx::PixelRect rows = canvas.HighlightBounds().Union(canvas.PrevHighlightBounds());
    return BaseBrush::AnimateIfCan(
        canvas.HighlightAnimation(),
        [target, mix, rows](float progress) {
            mix->SetFloat(BlendId, progress);
            target->IncrementVersion(rows.y0, rows.y1);
        },
        time);
}

std::shared_ptr<CanvasAnimation> HighlightBrush::HighlightInstant(Canvas& canvas, engine::gfx::RenderTexture*,
                                                                  std::span<const engine::Color> blobColors) {
    // The clean state goes into the previous texture, so that a later
    // cross-fade starts from nothing marked.
    const auto& mask = canvas.Page()->MaskTexture();
    if (OwnCheckerboard()) {
        PainterKernels::MarkCheckerboard(canvas.Regions(), {}, *canvas.HighlightTexture(), canvas.HighlightMarks(),
                                         nextMarks_);
    } else {
        engine::gfx::Graphics::Blit(*mask, *canvas.HighlightTexture(), *checkerboardMaterial_, 0);
        canvas.HighlightMarks().Invalidate();
    }
    // Set before the swap so that the empty bounds travel with this texture to the previous side.
    // DrawCheckerboard then sets the current ones.
    canvas.SetHighlightBounds({});
    canvas.SwapHighlightTextures();
    DrawCheckerboard(canvas, blobColors);
    PrepareMix(canvas, 1.0f);
    // No routine is started here to report the change, so the version is raised directly and every
    // row counts as changed.
    canvas.IncrementVersion();
    return canvas.HighlightAnimation();
}

}  // namespace game::coloring
