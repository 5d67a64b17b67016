#pragma once
// The GPU state of one page being colored or previewed: the color layer that
// painting fills in, the current and previous highlight textures, and the two
// animation slots. Created by IPainter::CreateCanvas, released by FinishCanvas.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/gfx/GraphicsFormat.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/math/Color.h"
#include "game/coloring/engine/CanvasAnimation.h"
#include "game/coloring/engine/CanvasLayers.h"
#include "game/coloring/engine/HighlightSpans.h"
#include "engine/gfx/PixelRect.h"
#include "game/coloring/engine/PageData.h"
#include "engine/math/Vector2Int.h"

namespace game::coloring {

using engine::Vector2Int;

class MaskRegions;

class Canvas {
public:
    // The format of every render texture the coloring engine creates, chosen
    // once per process (the first time it is asked for).
    static engine::gfx::GraphicsFormat TextureFormat();
    // The first candidate that `supported` accepts for rendering, read-back,
    // sampling and blending (None when there is none), with its log line.
    static engine::gfx::GraphicsFormat SelectTextureFormat(
        const std::function<bool(engine::gfx::GraphicsFormat, engine::gfx::FormatUsage)>& supported);
    // A render texture of the coloring engine: no depth, no mipmaps, TextureFormat.
    static std::shared_ptr<engine::gfx::RenderTexture> CreateRenderTexture(int width, int height);

    Canvas(std::shared_ptr<const PageData> page, int width, int height, CanvasLayers layers);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    const std::shared_ptr<const PageData>& Page() const { return page_; }
    void SetPage(std::shared_ptr<const PageData> page);
    // Where each mask color of the page lies at the canvas size; worked out
    // on first use for the current page (one scan of the mask).
    const MaskRegions& Regions();
    CanvasLayers Layers() const { return layers_; }
    const engine::Color& BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const engine::Color& color) { backgroundColor_ = color; }

    const std::shared_ptr<engine::gfx::RenderTexture>& ColorTexture() const { return colorTexture_; }
    const std::shared_ptr<engine::gfx::RenderTexture>& HighlightTexture() const { return highlightTexture_; }
    const std::shared_ptr<engine::gfx::RenderTexture>& PrevHighlightTexture() const { return prevHighlightTexture_; }
    // The current highlight becomes the previous one and the other way round.
    void SwapHighlightTextures() {
        std::swap(highlightTexture_, prevHighlightTexture_);
        std::swap(highlightBounds_, prevHighlightBounds_);
        std::swap(highlightSpans_, prevHighlightSpans_);
    }
    // Where the current and the previous highlight texture are marked, kept
    // by the highlight brush; the composition trusts them. Whoever draws into
    // a highlight texture another way calls Invalidate() on its marks.
    HighlightSpans& HighlightMarks() { return highlightSpans_; }
    const HighlightSpans& HighlightMarks() const { return highlightSpans_; }
    const HighlightSpans& PrevHighlightMarks() const { return prevHighlightSpans_; }

    const std::shared_ptr<CanvasAnimation>& ColorAnimation() const { return colorAnimation_; }
    const std::shared_ptr<CanvasAnimation>& HighlightAnimation() const { return highlightAnimation_; }

    // Incremented by every change of the color or highlight textures (or of
    // the highlight's blend). Whoever changes them outside the painter's
    // brushes calls IncrementVersion(), which counts as a change of every row.
    int32_t Version() const { return version_; }
    void IncrementVersion() {
        ++version_;
        wholeVersion_ = version_;
    }
    // A change confined to texture rows [y0, y1) of the canvas.
    void IncrementVersion(int y0, int y1);
    // The rows changed after `version`, as one range [y0, y1) (empty: none).
    std::pair<int, int> RowsChangedSince(int32_t version) const;
    // Names this canvas for as long as it lives (a composition cache holds it weakly).
    std::weak_ptr<const void> Identity() const { return identity_; }

    // Where the marks of the current and of the previous highlight texture lie.
    engine::gfx::PixelRect HighlightBounds() const { return highlightBounds_; }
    engine::gfx::PixelRect PrevHighlightBounds() const { return prevHighlightBounds_; }
    void SetHighlightBounds(const engine::gfx::PixelRect& bounds) { highlightBounds_ = bounds; }

    Vector2Int Size() const { return size_; }

    // Releases the textures and references; the canvas must not be used afterwards.
    void Dispose();

private:
    std::shared_ptr<const PageData> page_;
    CanvasLayers layers_;
    engine::Color backgroundColor_ = engine::Color::Clear();
    std::shared_ptr<engine::gfx::RenderTexture> colorTexture_;
    std::shared_ptr<engine::gfx::RenderTexture> highlightTexture_;
    std::shared_ptr<engine::gfx::RenderTexture> prevHighlightTexture_;
    std::shared_ptr<CanvasAnimation> colorAnimation_ = std::make_shared<CanvasAnimation>();
    std::shared_ptr<CanvasAnimation> highlightAnimation_ = std::make_shared<CanvasAnimation>();
    int32_t version_ = 0;
    int32_t wholeVersion_ = 0;          // the last change of every row
    std::vector<int32_t> rowVersions_;  // per row: its last change of its own
    std::shared_ptr<const int> identity_ = std::make_shared<const int>(0);
    engine::gfx::PixelRect highlightBounds_, prevHighlightBounds_;
    HighlightSpans highlightSpans_, prevHighlightSpans_;
    Vector2Int size_;
    std::unique_ptr<MaskRegions> regions_;
};

}  // namespace game::coloring
