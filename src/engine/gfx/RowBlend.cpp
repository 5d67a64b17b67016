// Compiled once per instruction set Highway targets; the best one the
// processor has is picked on the first call.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/gfx/RowBlend.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include "engine/gfx/RowBlend-inl.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/gfx/RowBlend.h"

// This file is compiled once per target: the shared part only the first time.
#ifndef ENGINE_GFX_ROW_BLEND_SHARED
#define ENGINE_GFX_ROW_BLEND_SHARED
namespace engine::gfx {
namespace {
// The reference the vector path keeps to: groups of four pixels from the row
// start that are wholly transparent keep the target, wholly opaque ones are
// copied, the rest go through BlendOver (which, over a transparent target,
// would take even a transparent source's color); a tail under four pixels
// goes through BlendOver.
[[maybe_unused]] void BlendGroupsOfFour(const Color32* src, Color32* row, size_t x, size_t n) {
    for (; x + 4 <= n; x += 4) {
        bool clear = true, solid = true;
        for (size_t k = x; k < x + 4; ++k) clear = clear && src[k].a == 0, solid = solid && src[k].a == 255;
        if (clear) continue;
        if (solid) {
            std::memcpy(row + x, src + x, 4 * sizeof(Color32));
            continue;
        }
        for (size_t k = x; k < x + 4; ++k) row[k] = BlendOver(src[k], row[k]);
    }
    for (; x < n; ++x) row[x] = BlendOver(src[x], row[x]);
}
}  // namespace
}  // namespace engine::gfx
#endif

HWY_BEFORE_NAMESPACE();
namespace engine::gfx {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Layers are mostly transparent or opaque over long runs: vectors of such
// pixels are skipped or stored whole. Over an opaque target (a background
// under everything) the rest is blended in 16-bit lanes, two channels per
// 32-bit pixel half, with the division by 255 done as (x + 1 + (x >> 8)) >> 8,
// exact for every x the blend can reach (below 65 153): there BlendOver and
// the groups of four agree. Other vectors go by groups of four.
// With `fill`, the row is taken as filled with *fill first (and is written
// whole): the fill and the first layer in one pass.
void BlendRowOverImpl(const Color32* src, Color32* row, size_t n, const Color32* fill) {
#if HWY_TARGET == HWY_SCALAR
    // Processors without SSSE3.
    if (fill) std::fill_n(row, n, *fill);
    BlendGroupsOfFour(src, row, 0, n);
#else
    const hn::ScalableTag<uint32_t> d32;
    const size_t lanes = hn::Lanes(d32);
    const auto zero = hn::Zero(d32);
    const auto full = hn::Set(d32, 255u);
    auto* s32 = reinterpret_cast<const uint32_t*>(src);
    auto* r32 = reinterpret_cast<uint32_t*>(row);
    const auto background = hn::Set(d32, fill ? std::bit_cast<uint32_t>(*fill) : 0u);
    size_t x = 0;
    for (; x + lanes <= n; x += lanes) {
        const auto s = hn::LoadU(d32, s32 + x);
        const auto sa = hn::ShiftRight<24>(s);
        if (hn::AllTrue(d32, hn::Eq(sa, zero))) {
            if (fill) hn::StoreU(background, d32, r32 + x);
            continue;
        }
        if (hn::AllTrue(d32, hn::Eq(sa, full))) {
            hn::StoreU(s, d32, r32 + x);
            continue;
        }
        const auto d = fill ? background : hn::LoadU(d32, r32 + x);
        if (!Opaque(d)) {
            if (fill) std::fill_n(row + x, lanes, *fill);
            BlendGroupsOfFour(src, row, x, x + lanes);
            continue;
        }
        hn::StoreU(OverOpaque(s, d), d32, r32 + x);
    }
    if (fill) std::fill_n(row + x, n - x, *fill);
    BlendGroupsOfFour(src, row, x, n);
#endif
}

}  // namespace HWY_NAMESPACE
}  // namespace engine::gfx
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine::gfx {

HWY_EXPORT(BlendRowOverImpl);

void BlendRowOver(const Color32* src, Color32* row, size_t n) { HWY_DYNAMIC_DISPATCH(BlendRowOverImpl)(src, row, n, nullptr); }

void FillAndBlendRowOver(Color32 fill, const Color32* src, Color32* row, size_t n) {
    HWY_DYNAMIC_DISPATCH(BlendRowOverImpl)(src, row, n, &fill);
}

}  // namespace engine::gfx
#endif
