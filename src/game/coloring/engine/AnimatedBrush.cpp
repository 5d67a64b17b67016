#include "game/coloring/engine/AnimatedBrush.h"

#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "game/coloring/engine/BaseBrush.h"
#include "game/coloring/engine/Canvas.h"

namespace game::coloring {

namespace {
const int MaskTexId = engine::gfx::Shader::PropertyToID("_MaskTex");
const int MaskColorId = engine::gfx::Shader::PropertyToID("_MaskColor");
const int FocusCenterId = engine::gfx::Shader::PropertyToID("_FocusCenter");
const int FocusSizeId = engine::gfx::Shader::PropertyToID("_FocusSize");
}  // namespace

std::shared_ptr<CanvasAnimation> AnimatedBrush::PaintBlob(Canvas& canvas, const engine::Color& blobColor,
                                                          engine::Vector2 animationOrigin, float time) const {
    const auto& slot = canvas.ColorAnimation();
    std::shared_ptr<engine::gfx::Material> material = slot->GetMaterial(shader_);
    const auto& page = canvas.Page();
    material->SetTexture(MaskTexId, page->MaskTexture());
    material->SetColor(MaskColorId, blobColor);
    material->SetVector(FocusCenterId, {animationOrigin.x, animationOrigin.y, 0.0f, 0.0f});

    // The routine keeps what it draws alive; the canvas stops it when it goes away.
    Canvas* target = &canvas;
    std::shared_ptr<const engine::gfx::Texture2D> main = page->MainTexture();
    std::shared_ptr<engine::gfx::RenderTexture> color = canvas.ColorTexture();
    return BaseBrush::AnimateIfCan(
        slot,
        [target, material, main, color](float progress) {
            material->SetFloat(FocusSizeId, progress);
            engine::gfx::Graphics::Blit(*main, *color, *material);
            target->IncrementVersion();
        },
        time);
}

}  // namespace game::coloring
