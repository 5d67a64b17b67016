#pragma once
// Paints many regions at once (restoring saved progress): one draw per 16 colors.
#include <array>
#include <memory>
#include <span>

#include "engine/math/Color.h"

namespace engine::gfx {
class Material;
class RenderTexture;
class Shader;
}  // namespace engine::gfx

namespace game::coloring {

class Canvas;

class BatchBrush {
public:
    static constexpr size_t BatchSize = 16;

    explicit BatchBrush(std::shared_ptr<const engine::gfx::Shader> shader);

    // `renderTexture` is the painter's scratch texture of the canvas size; the
    // batch draws straight onto the color layer and does not need it.
    void PaintBatch(Canvas& canvas, engine::gfx::RenderTexture* renderTexture, std::span<const engine::Color> colors);

private:
    std::shared_ptr<engine::gfx::Material> material_;
    std::array<engine::Color, BatchSize> batchColors_{};
    std::array<engine::Color, BatchSize> batchBoxes_{};
};

}  // namespace game::coloring
