#pragma once
// Reveals the finished picture from a point outwards, over time: within one
// region (the animated shader) or over the whole page (the animated-all shader).
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine::gfx {
class Shader;
}

namespace game::coloring {

class Canvas;
class CanvasAnimation;

class AnimatedBrush {
public:
    explicit AnimatedBrush(std::shared_ptr<const engine::gfx::Shader> shader) : shader_(std::move(shader)) {}

    // Starts the reveal of the region of `blobColor` from `animationOrigin`
    // (normalised page coordinates) on the canvas's color slot, lasting `time`
    // seconds; the caller drives the returned slot.
    std::shared_ptr<CanvasAnimation> PaintBlob(Canvas& canvas, const engine::Color& blobColor, engine::Vector2 animationOrigin,
                                               float time) const;

private:
    std::shared_ptr<const engine::gfx::Shader> shader_;
};

}  // namespace game::coloring
