/*
 * Gives row kernels their textures at the target's size. SampleRow returns a pointer into a
 * texture that already fits, and otherwise has ResampleRow fill a per-thread scratch row. Contexts
 * hold no mutable state, so threads can share one during a draw.
 */
#include "engine/gfx/KernelContext.h"

#include "engine/base/Exceptions.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::gfx {

namespace {
const int MainTexId = Shader::PropertyToID("_MainTex");

// Buffers belong to the thread, not to a context: another draw on the same thread that uses the
// slot overwrites the row too.
std::vector<Color32>& Scratch(int slot) {
    thread_local std::vector<Color32> buffers[KernelContext::ScratchSlots];
    return buffers[slot];
}
}  // namespace

// Material and source are kept as references and must outlive the context.
KernelContext::KernelContext(const Material& material, const Texture& source, int width, int height)
    : material_(material), source_(source), width_(width), height_(height) {}

const Texture* KernelContext::GetTexture(int propertyId) const {
    // The draw's source wins over a "_MainTex" set on the material.
    if (propertyId == MainTexId) return &source_;
    return material_.GetTexture(propertyId).get();
}

const Color32* KernelContext::SampleRow(const Texture* texture, int y, int slot) const {
    if (slot < 0 || slot >= ScratchSlots) throw ArgumentOutOfRangeException("slot", std::to_string(slot));
    const bool empty = !texture || texture->Width() == 0 || texture->Height() == 0 || !texture->HasPixels();
    if (!empty && texture->Width() == width_ && texture->Height() == height_) return texture->Row(y);
    auto& buffer = Scratch(slot);
    // Grows but never shrinks, so the buffer can be longer than the row. Growing may move it,
    // which is one more way an older pointer from this slot goes stale.
    if (buffer.size() < size_t(width_)) buffer.resize(size_t(width_));
    if (empty)
        std::fill_n(buffer.data(), width_, Color32{});
    else
        ResampleRow(*texture, width_, height_, y, buffer.data());
    return buffer.data();
}

void ResampleRow(const Texture& src, int width, int height, int y, Color32* out) {
    const int sw = src.Width(), sh = src.Height();
    const float sx = float(sw) / float(width), sy = float(sh) / float(height);
    if (src.GetFilterMode() == FilterMode::Point) {
        // Halving 4 pixels to 2 gives a scale of 2, so outputs 0 and 1 read source pixels 1 and 3.
        // The min guards the last index against float rounding.
        const int row = std::min(sh - 1, int((float(y) + 0.5f) * sy));
        const Color32* in = src.Row(row);
        for (int x = 0; x < width; ++x) out[x] = in[std::min(sw - 1, int((float(x) + 0.5f) * sx))];
        return;
    }
    // Bilinear in 8-bit fixed point: weights in 0..256. The horizontal taps
    // depend only on the two widths, so each thread keeps them between rows.
    struct Taps {
        int sourceWidth = -1, width = -1;
        std::vector<int> x0, x1;
        std::vector<uint32_t> tx;
    };
    thread_local Taps taps;
    if (taps.sourceWidth != sw || taps.width != width) {
        taps.sourceWidth = sw;
        taps.width = width;
        taps.x0.resize(size_t(width));
        taps.x1.resize(size_t(width));
        taps.tx.resize(size_t(width));
        for (int x = 0; x < width; ++x) {
            // Widening 2 pixels to 4 puts x = 1 at 0.75 - 0.5 = 0.25: taps 0 and 1 with weight 64.
            // At x = 0 the position is -0.25 and clamps to the edge pixel.
            const float fx = std::clamp((float(x) + 0.5f) * sx - 0.5f, 0.0f, float(sw - 1));
            taps.x0[size_t(x)] = int(fx);
            taps.x1[size_t(x)] = std::min(int(fx) + 1, sw - 1);
            // Rounding can yield a full 256, so weights do not fit in a byte.
            taps.tx[size_t(x)] = uint32_t((fx - float(int(fx))) * 256.0f + 0.5f);
        }
    }
    const float fy = std::clamp((float(y) + 0.5f) * sy - 0.5f, 0.0f, float(sh - 1));
    const int y0 = int(fy), y1 = std::min(y0 + 1, sh - 1);
    const uint32_t ty = uint32_t((fy - float(y0)) * 256.0f + 0.5f);
    const Color32* r0 = src.Row(y0);
    const Color32* r1 = src.Row(y1);
    const int* x0 = taps.x0.data();
    const int* x1 = taps.x1.data();
    const uint32_t* tx = taps.tx.data();
    int x = 0;
#if defined(__SSE2__)
    // Two output pixels per step, their channels as 16-bit lanes.
    const __m128i zero = _mm_setzero_si128();
    const __m128i wy1 = _mm_set1_epi16(int16_t(ty)), wy0 = _mm_set1_epi16(int16_t(256 - ty));
    // Gathers two pixels that need not be neighbours and widens their bytes to 16 bits; x is
    // captured by reference and follows the loop.
    auto load2 = [&](const Color32* row, const int* idx) {
        return _mm_unpacklo_epi8(_mm_set_epi32(0, 0, std::bit_cast<int>(row[idx[x + 1]]), std::bit_cast<int>(row[idx[x]])), zero);
    };
    for (; x + 1 < width; x += 2) {
        const __m128i w1 = _mm_set_epi16(int16_t(tx[x + 1]), int16_t(tx[x + 1]), int16_t(tx[x + 1]), int16_t(tx[x + 1]),
                                         int16_t(tx[x]), int16_t(tx[x]), int16_t(tx[x]), int16_t(tx[x]));
        const __m128i w0 = _mm_sub_epi16(_mm_set1_epi16(256), w1);
        // Weights sum to 256, so a lane reaches at most 255 * 256 = 65280. That fits 16 unsigned
        // bits, which is why the shift must be logical, not arithmetic.
        const __m128i top = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(load2(r0, x0), w0), _mm_mullo_epi16(load2(r0, x1), w1)), 8);
        const __m128i bottom = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(load2(r1, x0), w0), _mm_mullo_epi16(load2(r1, x1), w1)), 8);
        const __m128i mixed = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, wy0), _mm_mullo_epi16(bottom, wy1)), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(mixed, zero));
    }
#endif
    // Finishes an odd last pixel, or the whole row without SSE2. Lerp256 truncates after each step
    // as the vector code does, so both give the same bytes.
    for (; x < width; ++x) out[x] = Lerp256(Lerp256(r0[x0[x]], r0[x1[x]], tx[x]), Lerp256(r1[x0[x]], r1[x1[x]], tx[x]), ty);
}

}  // namespace engine::gfx
