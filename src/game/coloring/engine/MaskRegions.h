#pragma once
// Where each color of a page's mask lies, as the canvas's kernels see the mask
// (sampled at the canvas size): one bounding box per distinct mask pixel value.
// Reveals and batches draw only the boxes of the regions they paint, with the
// same pixels as a pass over the whole canvas.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/gfx/Color32.h"
#include "engine/gfx/ColorMatcher.h"
#include "engine/gfx/PixelRect.h"

namespace engine::gfx {
class Texture;
}

namespace game::coloring {

class MaskRegions {
public:
    // Scans `mask` as seen on a width x height target. A missing mask, or one
    // without pixels, reads as transparent black everywhere.
    static MaskRegions Build(const engine::gfx::Texture* mask, int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // The box of every pixel `matches` accepts; empty when it accepts none.
    template <typename Match>
    engine::gfx::PixelRect BoundsOf(const Match& matches) const {
        engine::gfx::PixelRect box;
        for (const auto& [value, rect] : entries_)
            if (matches(value)) box = box.Union(rect);
        return box;
    }
    engine::gfx::PixelRect BoundsOf(const engine::gfx::ColorMatcher& matcher) const {
        return BoundsOf([&](engine::gfx::Color32 p) { return matcher.Matches(p); });
    }

    // Distinct mask values and their boxes.
    std::span<const std::pair<engine::gfx::Color32, engine::gfx::PixelRect>> Entries() const { return entries_; }

    // The pixels of entry `index` as runs of one row each, top row first and
    // left to right: what the highlight marks without reading the mask again.
    struct RowRun {
        int32_t y = 0;
        uint32_t x0 = 0, x1 = 0;
    };
    std::span<const RowRun> RunsOf(size_t index) const { return runs_[index]; }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::pair<engine::gfx::Color32, engine::gfx::PixelRect>> entries_;
    std::vector<std::vector<RowRun>> runs_;  // per entry
};

}  // namespace game::coloring
