#include "game/coloring/engine/HighlightSpans.h"

namespace game::coloring {

void HighlightSpans::Reset(int height) {
    rows_.resize(size_t(std::max(0, height)));
    for (auto& row : rows_) row.clear();  // keeps each row's memory for the next highlight
    valid_ = true;
}

void HighlightSpans::Append(std::vector<Run>& row, uint32_t x0, uint32_t x1) {
    if (x0 >= x1) return;
    if (!row.empty() && row.back().x1 == x0)
        row.back().x1 = x1;
    else
        row.push_back({x0, x1});
}

}  // namespace game::coloring
