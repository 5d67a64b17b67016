/*
 * Connects a canvas to the UI layers that show it, giving each layer its texture, its material or
 * the canvas itself.
 */
#include "game/coloring/engine/CanvasUIDisplay.h"

#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Texture2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/RawImage.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/engine/CanvasAnimation.h"
#include "game/coloring/engine/LabelLayerDisplay.h"
#include "game/coloring/engine/PageData.h"

ENGINE_REGISTER_COMPONENT(game::coloring::CanvasUIDisplay, "CanvasUIDisplay")

namespace game::coloring {

void CanvasUIDisplay::Reflect(engine::TypeBuilder<CanvasUIDisplay>& t) {
    t.Field("m_highlightLayer", &CanvasUIDisplay::m_highlightLayer)
        .Field("m_mainLayer", &CanvasUIDisplay::m_mainLayer)
        .Field("m_linesLayer", &CanvasUIDisplay::m_linesLayer)
        .Field("m_labelLayer", &CanvasUIDisplay::m_labelLayer);
}

void CanvasUIDisplay::Display(Canvas& newCanvas) {
    const auto& page = newCanvas.Page();
    // The slot's material is null until a highlight first asks for it through GetMaterial, so a
    // highlight has to be prepared before this call. Later highlights change that same material
    // object rather than make a new one.
    m_highlightLayer->SetMaterial(newCanvas.HighlightAnimation()->Material());
    m_highlightLayer->SetTexture(page->MainTexture());
    m_labelLayer->Display(newCanvas);
    m_mainLayer->SetTexture(newCanvas.ColorTexture());
    m_linesLayer->SetTexture(page->LineTexture());
}

}  // namespace game::coloring
