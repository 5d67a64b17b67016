/*
 * Paints a list of regions onto the canvas's color layer in groups of up to 16. Each round fills
 * the material's color and box arrays, draws inside the union of the boxes and adds that area to
 * the rows reported as changed at the end. The material and arrays are members reused by every
 * round and call, so a round must set both before its draw.
 */
#include "game/coloring/engine/BatchBrush.h"

#include <algorithm>

#include "engine/gfx/ColorMatcher.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/engine/MaskRegions.h"
#include "game/coloring/engine/Utility.h"

namespace game::coloring {

namespace {
const int MaskTexId = engine::gfx::Shader::PropertyToID("_MaskTex");
const int MainTexId = engine::gfx::Shader::PropertyToID("_MainTex");
const int MaskColorsId = engine::gfx::Shader::PropertyToID("_MaskColors");
const int MaskBoxesId = engine::gfx::Shader::PropertyToID("_MaskBoxes");
}  // namespace

BatchBrush::BatchBrush(std::shared_ptr<const engine::gfx::Shader> shader)
    : material_(std::make_shared<engine::gfx::Material>(std::move(shader))) {
    batchColors_.fill(engine::Color::Clear());
}

void BatchBrush::PaintBatch(Canvas& canvas, engine::gfx::RenderTexture*, std::span<const engine::Color> colors) {
    const auto& page = canvas.Page();
    material_->SetTexture(MaskTexId, page->MaskTexture());
    material_->SetTexture(MainTexId, page->MainTexture());
    engine::gfx::PixelRect changed;
    for (size_t start = 0; start < colors.size(); start += BatchSize) {
        const size_t count = std::min(BatchSize, colors.size() - start);
        // Only a short last batch needs clearing, as a full one overwrites all 16 slots. With 40
        // colors the batches hold 16, 16 and 8, and without the fill the last would repeat 8
        // colors of the second.
        if (count < BatchSize) batchColors_.fill(engine::Color::Clear());
        std::copy_n(colors.begin() + std::ptrdiff_t(start), count, batchColors_.begin());
        material_->SetColorArray(MaskColorsId, batchColors_);
        // Each region's box (x0, y0, x1, y1 in the four channels): the draw
        // scans those spans of the rows they cover, nothing else.
        engine::gfx::PixelRect all;
        for (size_t i = 0; i < BatchSize; ++i) {
            engine::gfx::PixelRect box;
            // A clear slot keeps its default box, so unused slots are never looked up in the mask
            // regions.
            if (batchColors_[i] != engine::Color::Clear())
                box = canvas.Regions().BoundsOf(engine::gfx::ColorMatcher(batchColors_[i], Utility::ComparisonAccuracy));
            batchBoxes_[i] = engine::Color(float(box.x0), float(box.y0), float(box.x1), float(box.y1));
            all = all.Union(box);
        }
        material_->SetColorArray(MaskBoxesId, batchBoxes_);
        engine::gfx::Graphics::Blit(*page->MainTexture(), *canvas.ColorTexture(), *material_, all);
        changed = changed.Union(all);
    }
    canvas.IncrementVersion(changed.y0, changed.y1);
}

}  // namespace game::coloring
