/*
 * Computes squared distances in two passes over a padded grid: first along the columns, then along
 * the rows of that result. Each pass solves independent one-dimensional problems, so its lines run
 * in parallel, but the second pass needs the first one finished. The padding is cut off again at
 * the end.
 */
#include "game/coloring/compiler/DistanceTransform.h"

#include <tbb/parallel_for.h>

#include <limits>

namespace game::coloring::compiler {

namespace {

// Finite on purpose: with a true infinity, subtracting two non-feature values would give NaN in
// the intersection.
constexpr float Inf = 1e20f;

// One dimension: d[i] = min_j (i - j)^2 + f[j], lower envelope of parabolas.
void Transform1D(const float* f, float* d, int n, std::vector<int>& v, std::vector<float>& z) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    v.resize(size_t(n));
    z.resize(size_t(n) + 1);
    // The position where the parabola rooted at q drops below the one at p. For f = 0 at both 0
    // and 3 it is 9 / 6 = 1.5, so pixel 1 belongs to 0 and pixel 2 to 3.
    auto intersect = [&](int q, int p) {
        return ((f[q] + float(q) * float(q)) - (f[p] + float(p) * float(p))) / (2.0f * float(q - p));
    };
    int k = 0;
    v[0] = 0;
    z[0] = -inf;
    z[1] = inf;
    for (int q = 1; q < n; ++q) {
        float s = intersect(q, v[size_t(k)]);
        // Parabolas that the new one hides are dropped. The loop stops at the latest at k = 0,
        // because z[0] is minus infinity.
        while (s <= z[size_t(k)]) {
            --k;
            s = intersect(q, v[size_t(k)]);
        }
        ++k;
        v[size_t(k)] = q;
        z[size_t(k)] = s;
        z[size_t(k) + 1] = inf;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[size_t(k) + 1] < float(q)) ++k;
        const int p = v[size_t(k)];
        d[q] = float(q - p) * float(q - p) + f[p];
    }
}

}  // namespace

std::vector<float> SquaredDistanceToFeatures(const std::vector<uint8_t>& feature, int width, int height) {
    // Pad by one feature pixel on every side: outside the picture is a border.
    const int pw = width + 2, ph = height + 2;
    std::vector<float> grid(size_t(pw) * size_t(ph), 0.0f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            grid[size_t(y + 1) * pw + size_t(x + 1)] = feature[size_t(y) * width + size_t(x)] ? 0.0f : Inf;

    // Both ends of a column are padding and hold 0, so no Inf is left after this pass.
    tbb::parallel_for(0, pw, [&](int x) {
        std::vector<float> f(static_cast<size_t>(ph)), d(static_cast<size_t>(ph));
        std::vector<int> v;
        std::vector<float> z;
        for (int y = 0; y < ph; ++y) f[size_t(y)] = grid[size_t(y) * pw + size_t(x)];
        Transform1D(f.data(), d.data(), ph, v, z);
        for (int y = 0; y < ph; ++y) grid[size_t(y) * pw + size_t(x)] = d[size_t(y)];
    });
    tbb::parallel_for(0, ph, [&](int y) {
        // The row is copied because the result is written straight back into the grid.
        std::vector<float> f(grid.begin() + std::ptrdiff_t(y) * pw, grid.begin() + std::ptrdiff_t(y + 1) * pw);
        std::vector<int> v;
        std::vector<float> z;
        Transform1D(f.data(), grid.data() + size_t(y) * pw, pw, v, z);
    });

    std::vector<float> out(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out[size_t(y) * width + size_t(x)] = grid[size_t(y + 1) * pw + size_t(x + 1)];
    return out;
}

}  // namespace game::coloring::compiler
