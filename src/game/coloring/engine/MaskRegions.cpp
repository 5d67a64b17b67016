/*
 * Build walks the mask once, row by row, and sorts its runs of equal pixels by color. Each
 * distinct value gets one slot, shared by its bounding box in entries_ and its run list in runs_,
 * so both vectors must grow together. A mask of another size is resampled one row at a time into a
 * reused buffer.
 */
#include "game/coloring/engine/MaskRegions.h"

#include <unordered_map>

#include "engine/gfx/KernelContext.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/RunScan.h"

namespace game::coloring {

using engine::gfx::Color32;
using engine::gfx::PixelRect;

MaskRegions MaskRegions::Build(const engine::gfx::Texture* mask, int width, int height) {
    MaskRegions regions;
    regions.width_ = width;
    regions.height_ = height;
    if (width <= 0 || height <= 0) return regions;
    const bool empty = !mask || mask->Width() == 0 || mask->Height() == 0 || !mask->HasPixels();
    if (empty) {
        regions.entries_.push_back({Color32{}, PixelRect::Of(width, height)});
        regions.runs_.emplace_back();
        // One full-width run per row keeps the run list in agreement with the full-size box.
        for (int y = 0; y < height; ++y) regions.runs_[0].push_back({y, 0, uint32_t(width)});
        return regions;
    }
    const bool inPlace = mask->Width() == width && mask->Height() == height;
    std::vector<Color32> buffer(inPlace ? 0 : size_t(width));
    std::unordered_map<uint32_t, size_t> index;
    uint32_t lastValue = 0;
    PixelRect* last = nullptr;
    size_t lastIndex = 0;
    for (int y = 0; y < height; ++y) {
        const Color32* row = inPlace ? mask->Row(y) : buffer.data();
        if (!inPlace) engine::gfx::ResampleRow(*mask, width, height, y, buffer.data());
        engine::gfx::ForEachRun(row, 0, size_t(width), [&](size_t x0, size_t x1) {
            const uint32_t value = row[x0].Packed();
            // Neighboring runs of the same value in a row skip the map lookup.
            if (!last || value != lastValue) {
                auto [it, added] = index.try_emplace(value, regions.entries_.size());
                if (added) {
                    regions.entries_.push_back({row[x0], PixelRect{int(x0), y, int(x1), y + 1}});
                    regions.runs_.emplace_back();
                }
                lastIndex = it->second;
                last = &regions.entries_[lastIndex].second;
                lastValue = value;
            }
            regions.runs_[lastIndex].push_back({y, uint32_t(x0), uint32_t(x1)});
            // Rows come top down, so y0 stays as the first run set it. Runs [2, 5) on row 3 and
            // [8, 10) on row 7 give x 2 to 10 and y 3 to 8, ends exclusive.
            last->x0 = std::min(last->x0, int(x0));
            last->x1 = std::max(last->x1, int(x1));
            last->y1 = y + 1;
        });
        last = nullptr;  // a push_back may move the entries
    }
    return regions;
}

}  // namespace game::coloring
