#pragma once
// The painter service: creates canvases and runs every drawing on them.
// Main thread only. The animated operations return the canvas's animation
// slot, which the caller drives (CanvasAnimation::Run, or FinishAnimation).
#include <memory>
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/coloring/engine/CanvasLayers.h"
#include "game/coloring/engine/CreateCanvasParameters.h"
#include "engine/math/Vector2Int.h"

namespace engine::gfx {
class RenderTexture;
class Texture2D;
}  // namespace engine::gfx

namespace game::coloring {

using engine::Vector2Int;

class Canvas;
class CanvasAnimation;
class PageData;

class IPainter {
public:
    virtual ~IPainter() = default;

    virtual std::shared_ptr<Canvas> CreateCanvas(const CreateCanvasParameters& parameters) = 0;
    // Composes canvas.Layers() into `output`.
    virtual void Render(Canvas& canvas, engine::gfx::Texture2D& output) = 0;
    // Composes `layers` at the canvas size and copies the picture into `output`
    // (scaled when `output` has another size).
    virtual void Render(Canvas& canvas, engine::gfx::Texture2D& output, CanvasLayers layers) = 0;
    // Composes `layers` into the painter's scratch texture of `size`, shared by
    // every composition of that size, and returns it.
    virtual std::shared_ptr<engine::gfx::RenderTexture> Render(Canvas& canvas, Vector2Int size, CanvasLayers layers) = 0;
    virtual void FinishCanvas(Canvas& canvas) = 0;
    virtual std::shared_ptr<CanvasAnimation> PaintBlob(Canvas& canvas, const engine::Color& blobColor,
                                                       engine::Vector2 animationOrigin, float time) = 0;
    virtual std::shared_ptr<CanvasAnimation> PaintAllBlobs(Canvas& canvas, engine::Vector2 animationOrigin, float time) = 0;
    virtual std::shared_ptr<CanvasAnimation> HighlightBlob(Canvas& canvas, std::span<const engine::Color> blobColors,
                                                           float time) = 0;
    // Runs the animation to its end at once.
    virtual void FinishAnimation(const std::shared_ptr<CanvasAnimation>& animation) = 0;
    virtual void PaintBatch(Canvas& canvas, std::span<const engine::Color> colors) = 0;
    virtual void PaintCompleted(Canvas& canvas) = 0;
    virtual void ErasePaint(Canvas& canvas) = 0;
    virtual void ChangePage(Canvas& canvas, std::shared_ptr<const PageData> newPage) = 0;
    // The color animation first, then the highlight animation.
    virtual void FinishAllAnimations(Canvas& canvas) = 0;
};

}  // namespace game::coloring
