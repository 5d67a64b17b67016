/*
 * Renders the canvas into a render texture and copies the pixels into a separate texture, which
 * the caller receives.
 */
#include "game/album/CanvasToPreview.h"

#include "engine/gfx/RenderTexture.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/engine/IPainter.h"

namespace game::album {

std::shared_ptr<engine::gfx::Texture2D> CanvasToPreview::CreatePreviewTexture(coloring::IPainter& painter,
                                                                              coloring::Canvas& canvas) {
    auto rendered = painter.Render(canvas, PreviewSize, coloring::CanvasLayers::PreviewSetup);
    auto preview = std::make_shared<engine::gfx::Texture2D>(PreviewWidth, PreviewHeight);
    // ReadPixels takes its pixels from the active render texture, so the rendered one is active
    // just for the copy and the earlier one is put back.
    engine::gfx::RenderTexture* previous = engine::gfx::RenderTexture::Active();
    engine::gfx::RenderTexture::SetActive(rendered.get());
    preview->ReadPixels({0, 0, rendered->Width(), rendered->Height()}, 0, 0);
    engine::gfx::RenderTexture::SetActive(previous);
    preview->Apply();
    return preview;
}

}  // namespace game::album
