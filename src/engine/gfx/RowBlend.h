#pragma once
// Row kernels shared by the draws: straight-alpha "over" of a source row onto
// a target row, exact to the last bit of BlendOver (Color32.h), vectorised for
// the processor the program runs on (chosen at run time).
#include <cstddef>

#include "engine/gfx/Color32.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::gfx {

// row[x] = BlendOver(src[x], row[x]) for x in [0, n).
void BlendRowOver(const Color32* src, Color32* row, size_t n);
// The row filled with `fill`, then BlendRowOver: in one pass.
void FillAndBlendRowOver(Color32 fill, const Color32* src, Color32* row, size_t n);

// Whether any of the 8 pixels a[0..8) or b[0..8) has some alpha (b may be null).
inline bool AnyAlpha8(const Color32* a, const Color32* b) {
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    __m128i v = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 4)));
    if (b)
        v = _mm_or_si128(v, _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 4))));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, alpha), _mm_setzero_si128())) != 0xFFFF;
#else
    for (int i = 0; i < 8; ++i)
        if (a[i].a || (b && b[i].a)) return true;
    return false;
#endif
}

}  // namespace engine::gfx
