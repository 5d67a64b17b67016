#pragma once
// Runs of equal pixels in a row. Mask pictures are flat over long runs, so the
// kernels that test mask colors test each run once; the run ends are found
// four pixels per compare where SSE2 is there (every x86-64).
#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/gfx/Color32.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::gfx {

// The end of the run of pixels equal to row[x] that starts at x, at most `end`.
inline size_t RunEnd(const Color32* row, size_t x, size_t end) {
    const uint32_t v = std::bit_cast<uint32_t>(row[x]);
    size_t e = x + 1;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi32(int(v));
    for (; e + 4 <= end; e += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + e));
        const int same = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(p, wanted)));
        if (same != 0xF) return e + size_t(std::countr_one(unsigned(same)));
    }
#endif
    while (e < end && std::bit_cast<uint32_t>(row[e]) == v) ++e;
    return e;
}

// Calls `run(x0, x1)` for each run of equal pixels covering [begin, end).
template <typename Run>
void ForEachRun(const Color32* row, size_t begin, size_t end, const Run& run) {
    for (size_t x = begin; x < end;) {
        const size_t e = RunEnd(row, x, end);
        run(x, e);
        x = e;
    }
}

}  // namespace engine::gfx
