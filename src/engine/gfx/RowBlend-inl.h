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
    const auto low = hn::Set(d32, 0x00FF00FFu);
    const auto sa = hn::ShiftRight<24>(s);
    const auto a = hn::BitCast(d16, hn::Or(sa, hn::ShiftLeft<16>(sa)));
    const auto ia = hn::Sub(hn::Set(d16, uint16_t(255)), a);
    auto mix = [&](blend::V32 sv, blend::V32 dv) {
        const auto x = hn::Add(hn::Add(hn::Mul(hn::BitCast(d16, sv), a), hn::Mul(hn::BitCast(d16, dv), ia)),
                               hn::Set(d16, uint16_t(128)));
        // (p + 127) / 255 for the sum p above: the high half of (p + 128) * 257.
        return hn::BitCast(d32, hn::MulHigh(x, hn::Set(d16, uint16_t(257))));
    };
    const auto rb = mix(hn::And(s, low), hn::And(d, low));
    const auto ga = mix(hn::And(hn::ShiftRight<8>(s), low), hn::And(hn::ShiftRight<8>(d), low));
    return hn::Or(hn::Or(rb, hn::ShiftLeft<8>(ga)), hn::Set(d32, 0xFF000000u));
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
