#pragma once
// Runs a function over row bands of a picture on the TBB thread pool; small
// pictures run on the calling thread.
#include <functional>

namespace engine::gfx {

class Parallel {
public:
    // Calls `band(y0, y1)` for disjoint row ranges covering 0..height.
    static void ForRows(int width, int height, const std::function<void(int y0, int y1)>& band);
};

}  // namespace engine::gfx
