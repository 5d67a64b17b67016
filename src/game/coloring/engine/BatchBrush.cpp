#include "game/coloring/engine/BatchBrush.h"

#include <algorithm>

#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "game/coloring/engine/Canvas.h"

namespace game::coloring {

namespace {
const int MaskTexId = engine::gfx::Shader::PropertyToID("_MaskTex");
const int MainTexId = engine::gfx::Shader::PropertyToID("_MainTex");
const int MaskColorsId = engine::gfx::Shader::PropertyToID("_MaskColors");
}  // namespace

BatchBrush::BatchBrush(std::shared_ptr<const engine::gfx::Shader> shader)
    : material_(std::make_shared<engine::gfx::Material>(std::move(shader))) {
    batchColors_.fill(engine::Color::Clear());
}

void BatchBrush::PaintBatch(Canvas& canvas, engine::gfx::RenderTexture*, std::span<const engine::Color> colors) {
    const auto& page = canvas.Page();
    material_->SetTexture(MaskTexId, page->MaskTexture());
    material_->SetTexture(MainTexId, page->MainTexture());
    for (size_t start = 0; start < colors.size(); start += BatchSize) {
        const size_t count = std::min(BatchSize, colors.size() - start);
        if (count < BatchSize) batchColors_.fill(engine::Color::Clear());
        std::copy_n(colors.begin() + std::ptrdiff_t(start), count, batchColors_.begin());
        material_->SetColorArray(MaskColorsId, batchColors_);
        engine::gfx::Graphics::Blit(*page->MainTexture(), *canvas.ColorTexture(), *material_);
    }
    canvas.IncrementVersion();
}

}  // namespace game::coloring
