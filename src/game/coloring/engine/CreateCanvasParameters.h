#pragma once
// What CreateCanvas is asked for.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/math/Color.h"
#include "game/coloring/engine/CanvasLayers.h"
#include "game/coloring/engine/PageData.h"

namespace game::coloring {

struct CreateCanvasParameters {
    std::shared_ptr<const PageData> Origin;
    CanvasLayers Layers = CanvasLayers::None;
    std::optional<engine::Color> BackgroundColor;  // absent: transparent black
    int32_t Width = 0;
    int32_t Height = 0;

    // The page's canvas: the size of its main texture, no background color.
    CreateCanvasParameters(std::shared_ptr<const PageData> origin, CanvasLayers layers)
        : Origin(std::move(origin)), Layers(layers) {
        if (Origin && Origin->MainTexture()) {
            Width = Origin->MainTexture()->Width();
            Height = Origin->MainTexture()->Height();
        }
    }
    // A canvas without a page.
    CreateCanvasParameters(CanvasLayers layers, int32_t width, int32_t height) : Layers(layers), Width(width), Height(height) {}
};

}  // namespace game::coloring
