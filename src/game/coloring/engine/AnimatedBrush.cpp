#include "game/coloring/engine/AnimatedBrush.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/ColorMatcher.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "game/coloring/engine/BaseBrush.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/engine/MaskRegions.h"
#include "game/coloring/engine/Utility.h"

namespace game::coloring {

namespace {
const int MaskTexId = engine::gfx::Shader::PropertyToID("_MaskTex");
const int MaskColorId = engine::gfx::Shader::PropertyToID("_MaskColor");
const int FocusCenterId = engine::gfx::Shader::PropertyToID("_FocusCenter");
const int FocusSizeId = engine::gfx::Shader::PropertyToID("_FocusSize");
const int FocusReachId = engine::gfx::Shader::PropertyToID("_FocusReach");
const int FocusBoxId = engine::gfx::Shader::PropertyToID("_FocusBox");

// The distance from `focus` to the farthest corner of `box`, in units of the
// longer canvas edge: the reveal's radius at size 1, so that the circle has
// just covered the region when the reveal ends, whatever the region's size.
float Reach(engine::Vector2 focus, const engine::gfx::PixelRect& box, Vector2Int size) {
    const float longer = float(std::max(size.x, size.y));
    float reach = 0.0f;
    for (const int x : {box.x0, box.x1})
        for (const int y : {box.y0, box.y1}) {
            const float dx = (float(x) / float(size.x) - focus.x) * float(size.x) / longer;
            const float dy = (float(y) / float(size.y) - focus.y) * float(size.y) / longer;
            reach = std::max(reach, std::sqrt(dx * dx + dy * dy));
        }
    return std::max(reach, 1e-6f);
}
}  // namespace

std::shared_ptr<CanvasAnimation> AnimatedBrush::PaintBlob(Canvas& canvas, const engine::Color& blobColor,
                                                          engine::Vector2 animationOrigin, float time) const {
    const auto& slot = canvas.ColorAnimation();
    std::shared_ptr<engine::gfx::Material> material = slot->GetMaterial(shader_);
    const auto& page = canvas.Page();
    material->SetTexture(MaskTexId, page->MaskTexture());
    material->SetColor(MaskColorId, blobColor);
    material->SetVector(FocusCenterId, {animationOrigin.x, animationOrigin.y, 0.0f, 0.0f});
    // Only the region's box can change: the all-regions brush (a clear color)
    // spans the canvas, a region brush the box of the mask pixels it matches.
    const Vector2Int size = canvas.Size();
    const engine::gfx::PixelRect box =
        blobColor == engine::Color::Clear()
            ? engine::gfx::PixelRect::Of(size.x, size.y)
            : canvas.Regions().BoundsOf(engine::gfx::ColorMatcher(blobColor, Utility::ComparisonAccuracy));
    material->SetFloat(FocusReachId, Reach(animationOrigin, box, size));
    material->SetVector(FocusBoxId, {float(box.x0), float(box.y0), float(box.x1), float(box.y1)});

    // The routine keeps what it draws alive; the canvas stops it when it goes away.
    Canvas* target = &canvas;
    std::shared_ptr<const engine::gfx::Texture2D> main = page->MainTexture();
    std::shared_ptr<engine::gfx::RenderTexture> color = canvas.ColorTexture();
    return BaseBrush::AnimateIfCan(
        slot,
        [target, material, main, color, box](float progress) {
            material->SetFloat(FocusSizeId, progress);
            engine::gfx::Graphics::Blit(*main, *color, *material, box);
            target->IncrementVersion(box.y0, box.y1);
        },
        time);
}

}  // namespace game::coloring
