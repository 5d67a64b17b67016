#include "engine/gfx/BuiltinShaders.h"

#include "engine/gfx/KernelContext.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::gfx {

namespace {

// Layers are mostly fully transparent or fully opaque over long runs: blocks of
// four such pixels are skipped or copied whole, the rest blended one by one.
void BlendRowOver(const Color32* src, std::span<Color32> row) {
    size_t x = 0;
    const size_t n = row.size();
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(255);
    for (; x + 4 <= n; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row.data() + x), s);
            continue;
        }
        for (size_t k = x; k < x + 4; ++k) row[k] = BlendOver(src[k], row[k]);
    }
#endif
    for (; x < n; ++x) row[x] = BlendOver(src[x], row[x]);
}

}  // namespace

const std::shared_ptr<const Shader>& BuiltinShaders::Fill() {
    static const auto shader = Shader::Create(
        "Engine/Fill", {{"Fill", [](const KernelContext& ctx) -> RowFunction {
                             const Color32 color = Color32::FromColor(ctx.GetMaterial().GetColor(Shader::PropertyToID("_Color")));
                             return [color](int, std::span<Color32> row) { std::fill(row.begin(), row.end(), color); };
                         }}});
    return shader;
}

const std::shared_ptr<const Shader>& BuiltinShaders::AlphaBlend() {
    static const auto shader = Shader::Create(
        "Engine/AlphaBlend", {{"Over", [](const KernelContext& ctx) -> RowFunction {
                                   return [&ctx](int y, std::span<Color32> row) { BlendRowOver(ctx.SourceRow(y), row); };
                               }}});
    return shader;
}

const std::shared_ptr<const Shader>& BuiltinShaders::Copy() {
    static const auto shader = Shader::Create(
        "Engine/Copy", {{"Copy", [](const KernelContext& ctx) -> RowFunction {
                             return [&ctx](int y, std::span<Color32> row) {
                                 const Color32* src = ctx.SourceRow(y);
                                 std::copy(src, src + row.size(), row.begin());
                             };
                         }}});
    return shader;
}

}  // namespace engine::gfx
