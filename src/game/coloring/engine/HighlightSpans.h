#pragma once
// Where a highlight texture is marked, row by row, as sorted runs [x0, x1) of
// pixels. The highlight brush keeps it beside each highlight texture it draws
// with the game's own checkerboard: redrawing then clears only the old marks,
// and the painter composes the highlight layers reading only the marked
// pixels; a marked pixel holds the checker tone of its place
// (PainterKernels::CheckerAt), every other pixel is clear. A texture drawn any
// other way has no valid runs (then it is read).
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/gfx/PixelRect.h"

namespace game::coloring {

class HighlightSpans {
public:
    struct Run {
        uint32_t x0 = 0, x1 = 0;
        bool operator==(const Run&) const = default;
    };

    // Nothing marked on a texture `height` rows high (a fresh texture is clear).
    void Reset(int height);
    // The texture's marks are no longer known.
    void Invalidate() {
        valid_ = false;
        rows_.clear();
    }
    bool Valid() const { return valid_; }
    int Height() const { return int(rows_.size()); }

    std::span<const Run> Row(int y) const { return rows_[size_t(y)]; }
    // Row y's runs, to be rewritten (by one thread per row).
    std::vector<Run>& RowToWrite(int y) { return rows_[size_t(y)]; }
    // Appends [x0, x1) to row y's runs, joining it to the last one when they touch.
    static void Append(std::vector<Run>& row, uint32_t x0, uint32_t x1);

    // Calls `fn(x0, x1, inPrev, inCur)` for each stretch of pixels marked by
    // either list, left to right, split where either list starts or stops.
    template <typename Fn>
    static void ForEachSegment(std::span<const Run> prev, std::span<const Run> cur, const Fn& fn) {
        size_t i = 0, j = 0;
        uint32_t x = 0;
        while (i < prev.size() || j < cur.size()) {
            const bool hasP = i < prev.size(), hasC = j < cur.size();
            const uint32_t p0 = hasP ? std::max(prev[i].x0, x) : UINT32_MAX;
            const uint32_t c0 = hasC ? std::max(cur[j].x0, x) : UINT32_MAX;
            const uint32_t start = std::min(p0, c0);
            const bool inP = hasP && p0 == start, inC = hasC && c0 == start;
            // The stretch ends where either list next changes.
            uint32_t end = UINT32_MAX;
            if (inP) end = std::min(end, prev[i].x1);
            else if (hasP) end = std::min(end, p0);
            if (inC) end = std::min(end, cur[j].x1);
            else if (hasC) end = std::min(end, c0);
            fn(start, end, inP, inC);
            x = end;
            if (hasP && prev[i].x1 <= x) ++i;
            if (hasC && cur[j].x1 <= x) ++j;
        }
    }

private:
    bool valid_ = false;
    std::vector<std::vector<Run>> rows_;
};

}  // namespace game::coloring
