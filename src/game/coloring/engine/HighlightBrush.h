#pragma once
// Marks the regions of the selected color in the canvas's highlight textures
// and cross-fades from the previous highlight to the new one.
#include <array>
#include <memory>
#include <span>

#include "engine/math/Color.h"
#include "game/coloring/engine/HighlightSpans.h"

namespace engine::gfx {
class Material;
class RenderTexture;
class Shader;
}  // namespace engine::gfx

namespace game::coloring {

class Canvas;
class CanvasAnimation;

class HighlightBrush {
public:
    static constexpr size_t MaxColors = 32;

    HighlightBrush(std::shared_ptr<const engine::gfx::Shader> mixShader,
                   std::shared_ptr<const engine::gfx::Shader> checkerboardShader);

    // Cross-fades from the current highlight to one of `blobColors` over
    // `time` seconds on the canvas's highlight slot.
    std::shared_ptr<CanvasAnimation> HighlightBlob(Canvas& canvas, engine::gfx::RenderTexture* renderTexture,
                                                   std::span<const engine::Color> blobColors, float time);
    // Shows the highlight of `blobColors` at once (no routine; the slot stays finished).
    std::shared_ptr<CanvasAnimation> HighlightInstant(Canvas& canvas, engine::gfx::RenderTexture* renderTexture,
                                                      std::span<const engine::Color> blobColors);

private:
    // Whether the checkerboard is the game's own kernel, drawn knowing the marks.
    bool OwnCheckerboard() const;
    void DrawCheckerboard(Canvas& canvas, std::span<const engine::Color> blobColors);
    const std::shared_ptr<engine::gfx::Material>& PrepareMix(Canvas& canvas, float blend);

    std::shared_ptr<const engine::gfx::Shader> mixShader_;
    std::shared_ptr<engine::gfx::Material> checkerboardMaterial_;
    std::array<engine::Color, MaxColors> highlightColors_{};
    HighlightSpans nextMarks_;  // scratch of the mark kernel
};

}  // namespace game::coloring
