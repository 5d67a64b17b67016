/*
 * Owns a canvas's textures, animation slots, lazily built mask regions and change counters. The
 * constructor makes textures only for the layers asked for, so the others stay null. A change
 * raises one version number, and rows remember the version of their last own change, which lets a
 * reader holding an older version ask which rows to redo.
 */
#include "game/coloring/engine/Canvas.h"

#include <algorithm>
#include <array>

#include "engine/base/Log.h"
#include "game/coloring/engine/MaskRegions.h"

namespace game::coloring {

using engine::gfx::FormatUsage;
using engine::gfx::GraphicsFormat;

engine::gfx::GraphicsFormat Canvas::SelectTextureFormat(
    const std::function<bool(GraphicsFormat, FormatUsage)>& supported) {
    static constexpr std::array candidates{
        GraphicsFormat::R8G8B8A8_UNorm,      GraphicsFormat::B8G8R8A8_UNorm,      GraphicsFormat::R16G16B16A16_UNorm,
        GraphicsFormat::R16G16B16A16_SNorm,  GraphicsFormat::R16G16B16A16_SFloat, GraphicsFormat::R32G32B32A32_SFloat,
        GraphicsFormat::R8G8B8_UNorm,
    };
    const FormatUsage all = FormatUsage::Render | FormatUsage::ReadPixels | FormatUsage::Sample | FormatUsage::Blend;
    GraphicsFormat chosen = GraphicsFormat::None;
    for (GraphicsFormat f : candidates)
        if (supported(f, all)) {
            chosen = f;
            break;
        }
    // With no usable format the line names none.
    engine::Log::Info("Colvane", "Canvas render-texture format selected: {}",
                      chosen == GraphicsFormat::None ? std::string_view() : engine::gfx::ToString(chosen));
    return chosen;
}

engine::gfx::GraphicsFormat Canvas::TextureFormat() {
    static const GraphicsFormat format = SelectTextureFormat(
        [](GraphicsFormat f, FormatUsage u) { return engine::gfx::SystemInfo::IsFormatSupported(f, u); });
    return format;
}

std::shared_ptr<engine::gfx::RenderTexture> Canvas::CreateRenderTexture(int width, int height) {
    return std::make_shared<engine::gfx::RenderTexture>(width, height, TextureFormat());
}

Canvas::Canvas(std::shared_ptr<const PageData> page, int width, int height, CanvasLayers layers)
    : page_(std::move(page)), layers_(layers), size_{width, height} {
    if (HasFlag(layers, CanvasLayers::Color)) colorTexture_ = CreateRenderTexture(width, height);
    if (HasFlag(layers, CanvasLayers::HintHighlight)) {
        highlightTexture_ = CreateRenderTexture(width, height);
        prevHighlightTexture_ = CreateRenderTexture(width, height);
        // New textures are clear.
        highlightSpans_.Reset(height);
        prevHighlightSpans_.Reset(height);
    }
}

Canvas::~Canvas() {
    // A brush routine still held elsewhere must not draw into a dead canvas.
    if (colorAnimation_) colorAnimation_->Stop();
    if (highlightAnimation_) highlightAnimation_->Stop();
}

// The regions were scanned from the old page's mask, so they are dropped with it and rebuilt on
// the next use. The canvas size and textures stay as they are.
void Canvas::SetPage(std::shared_ptr<const PageData> page) {
    page_ = std::move(page);
    regions_.reset();
}

// The version rises even when the clamped range is empty. Going from 3 to 4 with rows [2, 5)
// stamps rows 2, 3 and 4 with 4 and leaves the rest alone.
void Canvas::IncrementVersion(int y0, int y1) {
    ++version_;
    y0 = std::max(0, y0);
    y1 = std::min(size_.y, y1);
    if (y0 >= y1) return;
    if (rowVersions_.size() != size_t(size_.y)) rowVersions_.assign(size_t(std::max(0, size_.y)), 0);
    std::fill(rowVersions_.begin() + y0, rowVersions_.begin() + y1, version_);
}

// Gives one enclosing range, so unchanged rows between two changed ones are included: with only
// rows 10 and 40 stamped 6, asking since 5 gives {10, 41}. A newer change of the whole canvas
// takes precedence over the row stamps.
std::pair<int, int> Canvas::RowsChangedSince(int32_t version) const {
    if (wholeVersion_ > version) return {0, size_.y};
    int first = -1, last = -1;
    for (int y = 0; y < int(rowVersions_.size()); ++y)
        if (rowVersions_[size_t(y)] > version) {
            if (first < 0) first = y;
            last = y;
        }
    return first < 0 ? std::pair{0, 0} : std::pair{first, last + 1};
}

// The returned reference lasts only until SetPage or Dispose drops the regions. Without a page the
// build is given a null mask.
const MaskRegions& Canvas::Regions() {
    if (!regions_)
        regions_ = std::make_unique<MaskRegions>(
            MaskRegions::Build(page_ ? page_->MaskTexture().get() : nullptr, size_.x, size_.y));
    return *regions_;
}

void Canvas::Dispose() {
    page_.reset();
    regions_.reset();
    layers_ = CanvasLayers::None;
    highlightSpans_.Invalidate();
    prevHighlightSpans_.Invalidate();
    for (auto* texture : {&colorTexture_, &highlightTexture_, &prevHighlightTexture_}) {
        if (*texture) (*texture)->Release();
        texture->reset();
    }
    // The slots are shared and may be held elsewhere, so they are stopped before the references
    // go. The destructor then finds them null.
    if (colorAnimation_) colorAnimation_->Stop();
    if (highlightAnimation_) highlightAnimation_->Stop();
    colorAnimation_.reset();
    highlightAnimation_.reset();
}

}  // namespace game::coloring
