#include "engine/gfx/Parallel.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>

namespace engine::gfx {

namespace {
// Below this many pixels the thread hand-off costs more than it saves.
constexpr long SerialPixels = 64 * 1024;
constexpr int BandPixels = 16 * 1024;
}  // namespace

void Parallel::ForRows(int width, int height, const std::function<void(int y0, int y1)>& band) {
    if (width <= 0 || height <= 0) return;
    if (long(width) * height <= SerialPixels) {
        band(0, height);
        return;
    }
    const int grain = std::max(1, BandPixels / width);
    tbb::parallel_for(tbb::blocked_range<int>(0, height, size_t(grain)),
                      [&](const tbb::blocked_range<int>& r) { band(r.begin(), r.end()); });
}

}  // namespace engine::gfx
