/*
 * Writes one color over a run of pixels, eight and then four at a time where SSE2 is available.
 * The stores are unaligned, so p may start at any pixel.
 */
#include "game/coloring/engine/PixelRuns.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace game::coloring {

void PixelRuns::Fill(engine::gfx::Color32* p, size_t n, engine::gfx::Color32 c) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(int(std::bit_cast<uint32_t>(c)));
    for (; i + 8 <= n; i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 4), v);
    }
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
#endif
    // Takes what the vector loops leave, or the whole run without SSE2: 15 pixels go as 8, then 4,
    // then 3 here.
    for (; i < n; ++i) p[i] = c;
}

}  // namespace game::coloring
