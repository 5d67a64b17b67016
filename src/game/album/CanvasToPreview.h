#pragma once
// Renders a page's canvas (colors, lines, background) into a 256 x 512 picture
// for its album button.
#include <memory>

#include "engine/gfx/Texture2D.h"
#include "engine/math/Vector2Int.h"

namespace game::coloring {
class Canvas;
class IPainter;
}  // namespace game::coloring

namespace game::album {

class CanvasToPreview {
public:
    CanvasToPreview() = delete;

    static constexpr int PreviewWidth = 256;
    static constexpr int PreviewHeight = 512;
    static constexpr engine::Vector2Int PreviewSize{PreviewWidth, PreviewHeight};

    static std::shared_ptr<engine::gfx::Texture2D> CreatePreviewTexture(coloring::IPainter& painter,
                                                                        coloring::Canvas& canvas);
};

}  // namespace game::album
