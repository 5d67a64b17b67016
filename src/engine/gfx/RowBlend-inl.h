// The vector "over" onto an opaque target, for the row kernels compiled once
// per Highway target (include it after hwy/highway.h in a file that goes
// through hwy/foreach_target.h; it has no include guard of its own, Highway's
// per-target toggle takes its place). Exact to the last bit of BlendOver
// (Color32.h) for an opaque d.
#if defined(ENGINE_GFX_ROW_BLEND_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef ENGINE_GFX_ROW_BLEND_INL_H_
#undef ENGINE_GFX_ROW_BLEND_INL_H_
#else
#define ENGINE_GFX_ROW_BLEND_INL_H_
#endif

#include <hwy/highway.h>

#include <cstdint>

HWY_BEFORE_NAMESPACE();
namespace engine::gfx {
namespace HWY_NAMESPACE {

#if HWY_TARGET != HWY_SCALAR
namespace blend {
namespace hn = hwy::HWY_NAMESPACE;
using D32 = hn::ScalableTag<uint32_t>;
using D16 = hn::Repartition<uint16_t, D32>;
using V32 = hn::Vec<D32>;
}  // namespace blend

// floor(x / 255) for x below 65 535, in 16-bit lanes: the high half of
// (x + 1) * 257.
template <typename V>
V Div255(V x) {
    namespace hn = hwy::HWY_NAMESPACE;
    const blend::D16 d16;
    return hn::MulHigh(hn::Add(x, hn::Set(d16, uint16_t(1))), hn::Set(d16, uint16_t(257)));
}

// BlendOver(s, d) for an opaque d: (s * a + d * (255 - a) + 127) / 255 per
// channel, two channels per 32-bit half, alpha 255. Also right for a = 0 (d)
// and a = 255 (s).
inline blend::V32 OverOpaque(blend::V32 s, blend::V32 d) {
    namespace hn = hwy::HWY_NAMESPACE;
    const blend::D32 d32;
    const blend::D16 d16;
    const hn::Repartition<uint8_t, blend::D32> d8;
    // Each pixel's alpha in both of its 16-bit halves, by one byte shuffle.
    alignas(16) static constexpr uint8_t alphaBytes[16] = {3,  0x80, 3,  0x80, 7,  0x80, 7,  0x80,
                                                           11, 0x80, 11, 0x80, 15, 0x80, 15, 0x80};
    const auto a = hn::BitCast(d16, hn::TableLookupBytesOr0(hn::BitCast(d8, s), hn::LoadDup128(d8, alphaBytes)));
    const auto ia = hn::Sub(hn::Set(d16, uint16_t(255)), a);
    // (p + 127) / 255 for p = s a + d (255 - a): the high half of (p + 128) * 257.
    auto mix = [&](hn::Vec<blend::D16> sv, hn::Vec<blend::D16> dv) {
        const auto p = hn::Add(hn::Add(hn::Mul(sv, a), hn::Mul(dv, ia)), hn::Set(d16, uint16_t(128)));
        return hn::MulHigh(p, hn::Set(d16, uint16_t(257)));
    };
    const auto s16 = hn::BitCast(d16, s), t16 = hn::BitCast(d16, d);
    const auto low = hn::Set(d16, uint16_t(0x00FF));
    // Red and blue in the low bytes of the halves, green and alpha in the high ones.
    const auto rb = mix(hn::And(s16, low), hn::And(t16, low));
    const auto ga = mix(hn::ShiftRight<8>(s16), hn::ShiftRight<8>(t16));
    return hn::Or(hn::BitCast(d32, hn::Or(rb, hn::ShiftLeft<8>(ga))), hn::Set(d32, 0xFF000000u));
}

// Whether every pixel of d is opaque.
inline bool Opaque(blend::V32 d) {
    namespace hn = hwy::HWY_NAMESPACE;
    const blend::D32 d32;
    return hn::AllTrue(d32, hn::Eq(hn::ShiftRight<24>(d), hn::Set(d32, 255u)));
}
#endif

}  // namespace HWY_NAMESPACE
}  // namespace engine::gfx
HWY_AFTER_NAMESPACE();

#endif  // toggle
