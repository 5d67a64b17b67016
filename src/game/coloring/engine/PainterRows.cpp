// The row kernels of PainterKernels (the highlight mix, the tutorial and the
// layers over them), vectorised with Highway (compiled once per target, the
// best one picked at run time). Over an opaque target every step is integer
// arithmetic the vectors do exactly; vectors over a target that is not opaque
// go pixel by pixel.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "game/coloring/engine/PainterRows.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include "engine/gfx/RowBlend-inl.h"
#include <hwy/cache_control.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/gfx/RowBlend.h"
#include "game/coloring/engine/PainterKernels.h"

#ifndef GAME_COLORING_PAINTER_ROWS_SHARED
#define GAME_COLORING_PAINTER_ROWS_SHARED
namespace game::coloring {
namespace {
using engine::gfx::Color32;

// How far ahead in a row (in pixels) the row kernels ask for the layers they
// read: 2 KiB, measured best of 1 to 3 KiB at 1 and 4 threads.
constexpr size_t LayerPrefetchDistance = 512;

// Whether any of the first min(n, 16) marks from p on is set (16 pixels: a
// cache line of a layer).
bool AnyMarked(const uint8_t* p, size_t n) {
    if (n < 16) return std::any_of(p, p + n, [](uint8_t m) { return m != 0; });
    uint64_t a, b;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + 8, 8);
    return (a | b) != 0;
}

uint8_t Scale(uint8_t v, uint32_t w256) { return uint8_t((uint32_t(v) * w256) >> 8); }

// The highlight between the previous (t = 0) and the current (t = 256) one.
// A side that marks nothing fades by alpha alone, so the tone keeps its color.
Color32 Mix(Color32 prev, Color32 cur, uint32_t t) {
    if (t >= 256 || prev == cur) return cur;
    if (t == 0) return prev;
    if (prev.a == 0) return {cur.r, cur.g, cur.b, Scale(cur.a, t)};
    if (cur.a == 0) return {prev.r, prev.g, prev.b, Scale(prev.a, 256 - t)};
    return engine::gfx::Lerp256(prev, cur, t);
}

void MixPixels(const Color32* prev, const Color32* cur, const Color32* art, uint32_t t, const HighlightLook& look,
               Color32* row, size_t x, size_t end) {
    for (; x < end; ++x) {
        Color32 s = Mix(prev ? prev[x] : Color32{}, cur ? cur[x] : Color32{}, t);
        if (!look.Plain()) s = look.Apply(s, art ? art[x] : Color32{});
        if (s.a) row[x] = engine::gfx::BlendOver(s, row[x]);
    }
}

// A pixel marked by weight w (0..256) of a stretch: its highlight (the
// checker tone, alpha scaled by w) and the tutorial's art over d.
Color32 MarkedPixel(Color32 d, Color32 tone, Color32 art, uint32_t w, bool mix, bool tutorial) {
    if (mix) {
        const Color32 s{tone.r, tone.g, tone.b, uint8_t((uint32_t(tone.a) * w) >> 8)};
        if (s.a) d = engine::gfx::BlendOver(s, d);
    }
    if (tutorial) {
        const uint32_t alpha = (uint32_t(art.a) * PainterKernels::TutorialAlpha / 255u * w) >> 8;
        if (alpha) d = engine::gfx::BlendOver({art.r, art.g, art.b, uint8_t(alpha)}, d);
    }
    return d;
}

void TutorialPixels(const Color32* cur, const Color32* prev, const Color32* art, uint32_t t, Color32* row, size_t x,
                    size_t end) {
    for (; x < end; ++x) {
        // How marked the pixel is, faded between the two highlights.
        const uint32_t marked = ((prev[x].a ? 256u - t : 0u) + (cur[x].a ? t : 0u));
        if (marked) row[x] = MarkedPixel(row[x], {}, art[x], marked, false, true);
    }
}
}  // namespace
}  // namespace game::coloring
#endif

HWY_BEFORE_NAMESPACE();
namespace game::coloring {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET != HWY_SCALAR
using D32 = hn::ScalableTag<uint32_t>;
using D16 = hn::Repartition<uint16_t, D32>;
using V32 = hn::Vec<D32>;

using engine::gfx::HWY_NAMESPACE::Div255;
using engine::gfx::HWY_NAMESPACE::Opaque;
using engine::gfx::HWY_NAMESPACE::OverOpaque;
#endif

#if HWY_TARGET != HWY_SCALAR
// Mix(prev, cur, t) for a vector of pixels (pa, ca: their alphas).
V32 MixVector(V32 p, V32 c, V32 pa, V32 ca, uint32_t t) {
    const D32 d32;
    const D16 d16;
    if (t >= 256) return c;
    if (t == 0) return p;
    const auto zero = hn::Zero(d32);
    const auto low = hn::Set(d32, 0x00FF00FFu);
    const auto rgb = hn::Set(d32, 0x00FFFFFFu);
    const auto wt = hn::Set(d16, uint16_t(t)), wit = hn::Set(d16, uint16_t(256 - t));
    // Lerp256 per channel: (p (256 - t) + c t) >> 8, two channels per half.
    auto lerp = [&](V32 pv, V32 cv) {
        return hn::BitCast(d32, hn::ShiftRight<8>(hn::Add(hn::Mul(hn::BitCast(d16, pv), wit), hn::Mul(hn::BitCast(d16, cv), wt))));
    };
    const auto lerped = hn::Or(lerp(hn::And(p, low), hn::And(c, low)),
                               hn::ShiftLeft<8>(lerp(hn::And(hn::ShiftRight<8>(p), low), hn::And(hn::ShiftRight<8>(c), low))));
    // A side marking nothing: the other's color, its alpha faded.
    const auto curFaded = hn::Or(hn::And(c, rgb), hn::ShiftLeft<24>(hn::ShiftRight<8>(hn::Mul(ca, hn::Set(d32, t)))));
    const auto prevFaded = hn::Or(hn::And(p, rgb), hn::ShiftLeft<24>(hn::ShiftRight<8>(hn::Mul(pa, hn::Set(d32, 256 - t)))));
    auto s = hn::IfThenElse(hn::Eq(ca, zero), prevFaded, lerped);
    s = hn::IfThenElse(hn::Eq(pa, zero), curFaded, s);
    return hn::IfThenElse(hn::Eq(p, c), c, s);
}

// The tutorial's art over an opaque d, where the highlights mark it by
// `marked` (0..256).
HWY_INLINE V32 TutorialOver(V32 marked, V32 a, V32 d) {
    const D32 d32;
    const D16 d16;
    const auto zero = hn::Zero(d32);
    // art.a * TutorialAlpha / 255 (below 38 251, exact in 16 bits), then * marked >> 8.
    const auto scaled = hn::BitCast(
        d32, Div255(hn::BitCast(d16, hn::Mul(hn::ShiftRight<24>(a), hn::Set(d32, uint32_t(PainterKernels::TutorialAlpha))))));
    const auto alpha = hn::ShiftRight<8>(hn::Mul(hn::And(scaled, hn::Set(d32, 0xFFFFu)), marked));
    const auto s = hn::Or(hn::And(a, hn::Set(d32, 0x00FFFFFFu)), hn::ShiftLeft<24>(alpha));
    // A pixel left unmarked, or marked with alpha 0, keeps the target.
    return hn::IfThenElse(hn::Eq(alpha, zero), d, OverOpaque(s, d));
}

// A stretch's highlight over an opaque d: the tones c with their alpha
// scaled by the weights w (0..256).
HWY_INLINE V32 HighlightOver(V32 c, V32 w, V32 d) {
    const D32 d32;
    const auto alpha = hn::ShiftRight<8>(hn::Mul(hn::ShiftRight<24>(c), w));
    return OverOpaque(hn::Or(hn::And(c, hn::Set(d32, 0x00FFFFFFu)), hn::ShiftLeft<24>(alpha)), d);
}
#endif

// Either part may be skipped: `mix` and `tutorial` say which runs.
void HighlightRowsImpl(const engine::gfx::Color32* prev, const engine::gfx::Color32* cur, const engine::gfx::Color32* art,
                       uint32_t t, const HighlightLook& look, bool mix, bool tutorial, engine::gfx::Color32* row, size_t n) {
    // A hidden highlight draws nothing; the tutorial is a layer of its own.
    mix = mix && look.shown;
    // The mix reads only the side its weight needs.
    const engine::gfx::Color32* mixPrev = t < 256 ? prev : nullptr;
    const engine::gfx::Color32* mixCur = t > 0 ? cur : nullptr;
    auto pixels = [&](size_t from, size_t to) {
        if (mix) MixPixels(mixPrev, mixCur, art, t, look, row, from, to);
        if (tutorial) TutorialPixels(cur, prev, art, t, row, from, to);
    };
    if (!mix && !tutorial) return;
    // Glowing or colored marks are drawn pixel by pixel (only hints use them),
    // but for the vectors that neither side marks.
    [[maybe_unused]] const bool byPixel = mix && !look.Plain();
    size_t x = 0;
#if HWY_TARGET != HWY_SCALAR
    const D32 d32;
    const size_t lanes = hn::Lanes(d32);
    const auto zero = hn::Zero(d32);
    // A side of weight 0 changes nothing in either part: it is not read.
    auto* p32 = reinterpret_cast<const uint32_t*>(mixPrev);
    auto* c32 = reinterpret_cast<const uint32_t*>(mixCur);
    auto* a32 = reinterpret_cast<const uint32_t*>(art);
    auto* r32 = reinterpret_cast<uint32_t*>(row);
    for (; x + lanes <= n; x += lanes) {
        const auto p = p32 ? hn::LoadU(d32, p32 + x) : zero;
        const auto c = c32 ? hn::LoadU(d32, c32 + x) : zero;
        const auto pa = hn::ShiftRight<24>(p), ca = hn::ShiftRight<24>(c);
        if (hn::AllTrue(d32, hn::Eq(hn::Or(pa, ca), zero))) continue;  // nothing marked
        if (byPixel) {
            pixels(x, x + lanes);
            continue;
        }
        auto d = hn::LoadU(d32, r32 + x);
        if (!Opaque(d)) {
            pixels(x, x + lanes);
            continue;
        }
        if (mix) d = OverOpaque(MixVector(p, c, pa, ca, t), d);
        if (tutorial) {
            const auto marked = hn::Add(hn::IfThenZeroElse(hn::Eq(pa, zero), hn::Set(d32, 256 - t)),
                                        hn::IfThenZeroElse(hn::Eq(ca, zero), hn::Set(d32, t)));
            d = TutorialOver(marked, hn::LoadU(d32, a32 + x), d);
        }
        hn::StoreU(d, d32, r32 + x);
    }
#endif
    pixels(x, n);
}


// A stretch where the marks do not change: each pixel is its checker tone in
// `tone`, marked by the same weight w (0..256). The mix is then the tone with
// its alpha scaled by w (w is 256 where both highlights mark it: they agree),
// and the tutorial's alpha is the art's scaled by w, a constant over opaque art.
void MarkedStretchImpl(const engine::gfx::Color32* tone, const engine::gfx::Color32* art, uint32_t w, bool mix,
                       bool tutorial, engine::gfx::Color32* row, size_t n) {
    // Pixel by pixel, as the general rows do them.
    auto pixels = [&](size_t from, size_t to) {
        for (size_t x = from; x < to; ++x)
            row[x] = MarkedPixel(row[x], mix ? tone[x] : Color32{}, tutorial ? art[x] : Color32{}, w, mix, tutorial);
    };
    size_t x = 0;
#if HWY_TARGET != HWY_SCALAR
    const D32 d32;
    const size_t lanes = hn::Lanes(d32);
    const auto rgb = hn::Set(d32, 0x00FFFFFFu);
    const auto weight = hn::Set(d32, w);
    const auto opaqueArt = hn::Set(d32, 255u);
    const auto artAlpha = hn::Set(d32, (uint32_t(PainterKernels::TutorialAlpha) * w) >> 8);
    auto* t32 = reinterpret_cast<const uint32_t*>(tone);
    auto* a32 = reinterpret_cast<const uint32_t*>(art);
    auto* r32 = reinterpret_cast<uint32_t*>(row);
    // The layers over an opaque vector d (c: its tones, av: its art).
    auto over = [&](V32 d, V32 c, V32 av) {
        if (mix) d = HighlightOver(c, weight, d);
        if (tutorial) {
            if (hn::AllTrue(d32, hn::Eq(hn::ShiftRight<24>(av), opaqueArt)))
                d = OverOpaque(hn::Or(hn::And(av, rgb), hn::ShiftLeft<24>(artAlpha)), d);
            else
                d = TutorialOver(weight, av, d);
        }
        return d;
    };
    const auto zero = hn::Zero(d32);
    for (; x + lanes <= n; x += lanes) {
        if (tutorial) hwy::Prefetch(a32 + x + 256);  // harmless past the end: a prefetch never faults
        const auto d = hn::LoadU(d32, r32 + x);
        if (!Opaque(d)) {
            pixels(x, x + lanes);
            continue;
        }
        hn::StoreU(over(d, mix ? hn::LoadU(d32, t32 + x) : zero, tutorial ? hn::LoadU(d32, a32 + x) : zero), d32, r32 + x);
    }
#if HWY_TARGET <= HWY_AVX2
    // The last pixels (a stretch is short: often half its pixels) as one
    // vector, its unused lanes opaque and unmarked; these loads and stores
    // leave the other lanes' memory alone.
    if (x < n) {
        const auto m = hn::FirstN(d32, n - x);
        const auto d = hn::IfThenElse(m, hn::MaskedLoad(m, d32, r32 + x), hn::Set(d32, 0xFF000000u));
        if (Opaque(d)) {
            hn::BlendedStore(over(d, mix ? hn::MaskedLoad(m, d32, t32 + x) : zero,
                                  tutorial ? hn::MaskedLoad(m, d32, a32 + x) : zero),
                             m, d32, r32 + x);
            return;
        }
    }
#endif
#endif
    pixels(x, n);
}

// Each layer over the row in turn, as BlendRowOver one after the other (with
// `fill`, the row is filled first), but the row is loaded and stored once per
// vector. A vector whose target is not opaque when a mixed layer reaches it is
// stored as it stands and the rest of the layers go through BlendRowOver over
// those pixels: a vector covers whole groups of four, so that is exact.
// Fixed: the number of layers when known at compile time, -1 to take `layerCount`.
template <int Fixed>
void BlendLayers(const engine::gfx::Color32* const* layers, size_t layerCount, const engine::gfx::Color32* fill,
                 const engine::gfx::Color32* under, engine::gfx::Color32* row, size_t n) {
    const size_t count = Fixed >= 0 ? size_t(Fixed) : layerCount;
    size_t x = 0;
#if HWY_TARGET != HWY_SCALAR
    const D32 d32;
    const size_t lanes = hn::Lanes(d32);
    const auto zero = hn::Zero(d32);
    const auto full = hn::Set(d32, 255u);
    const auto background = hn::Set(d32, fill ? std::bit_cast<uint32_t>(*fill) : 0u);
    auto* r32 = reinterpret_cast<uint32_t*>(row);
    auto* u32 = reinterpret_cast<const uint32_t*>(under ? under : row);
    for (; x + lanes <= n; x += lanes) {
        auto d = fill ? background : hn::LoadU(d32, u32 + x);
        // The hardware's prefetch alone leaves these loads waiting on memory.
        if (n >= 256)
            for (size_t k = 0; k < count; ++k) hwy::Prefetch(layers[k] + x + LayerPrefetchDistance);
        size_t i = 0;
        for (; i < count; ++i) {
            const auto s = hn::LoadU(d32, reinterpret_cast<const uint32_t*>(layers[i]) + x);
            const auto sa = hn::ShiftRight<24>(s);
            if (hn::AllTrue(d32, hn::Eq(sa, zero))) continue;
            if (hn::AllTrue(d32, hn::Eq(sa, full))) {
                d = s;
                continue;
            }
            if (!Opaque(d)) break;
            d = OverOpaque(s, d);
        }
        hn::StoreU(d, d32, r32 + x);
        for (; i < count; ++i) engine::gfx::BlendRowOver(layers[i] + x, row + x, lanes);
    }
#endif
    if (x == n) return;
    if (fill)
        std::fill_n(row + x, n - x, *fill);
    else if (under)
        std::copy_n(under + x, n - x, row + x);
    for (size_t i = 0; i < count; ++i) engine::gfx::BlendRowOver(layers[i] + x, row + x, n - x);
}

void BlendLayersImpl(const engine::gfx::Color32* const* layers, size_t count, const engine::gfx::Color32* fill,
                     const engine::gfx::Color32* under, engine::gfx::Color32* row, size_t n) {
    switch (count) {
        case 1: return BlendLayers<1>(layers, count, fill, under, row, n);
        case 2: return BlendLayers<2>(layers, count, fill, under, row, n);
        case 3: return BlendLayers<3>(layers, count, fill, under, row, n);
        default: return BlendLayers<-1>(layers, count, fill, under, row, n);
    }
}

// A marked row over an opaque background, in one pass: each pixel, marked
// by marks[x] (bit 0: the previous highlight, bit 1: the current one), gets
// its highlight and the tutorial's art, then each layer over it; the row is
// only written. Every stream is read once, front to back, and the art only
// where the row is marked. Over one background a highlight pixel is one of
// six colors (the two checker tones at the three weights), so those come
// worked out (MarkedColors) and are picked per pixel.
// Fixed: the number of layers when known at compile time (the loops over them
// unroll), -1 to take `layerCount`.
template <int Fixed>
void MarkedLayers(const PainterKernels::MarkedColors& colors, const uint8_t* marks, const engine::gfx::Color32* tone,
                  const engine::gfx::Color32* art, bool tutorial, const engine::gfx::Color32* const* layers,
                  size_t layerCount, engine::gfx::Color32* row, size_t n) {
    using engine::gfx::Color32;
    const size_t count = Fixed >= 0 ? size_t(Fixed) : layerCount;
    const Color32 background = colors.background;
    const bool mix = colors.mix;
    const uint32_t* weights = colors.weights;
    auto pixels = [&](size_t from, size_t to) {
        for (size_t x = from; x < to; ++x) {
            Color32 d = background;
            if (marks[x])
                d = MarkedPixel(d, mix ? tone[x] : Color32{}, tutorial ? art[x] : Color32{}, weights[marks[x] & 3], mix,
                                tutorial);
            for (size_t i = 0; i < count; ++i) d = engine::gfx::BlendOver(layers[i][x], d);
            row[x] = d;
        }
    };
    size_t x = 0;
#if HWY_TARGET != HWY_SCALAR
    const D32 d32;
    const hn::Rebind<uint8_t, D32> dMarks;  // a byte per pixel
    const size_t lanes = hn::Lanes(d32);
    const auto zero = hn::Zero(d32);
    const auto full = hn::Set(d32, 255u);
    const auto bg = hn::Set(d32, std::bit_cast<uint32_t>(background));
    const auto dark = hn::Set(d32, std::bit_cast<uint32_t>(PainterKernels::CheckerDark));
    // The four values of each as a table of 16 bytes in every block: a byte
    // shuffle picks them by kind of mark.
    const hn::Repartition<uint8_t, D32> dBytes;  // the vector's bytes
    const auto darkTable = hn::LoadDup128(d32, colors.onDark), lightTable = hn::LoadDup128(d32, colors.onLight),
               weightTable = hn::LoadDup128(d32, weights), alphasTable = hn::LoadDup128(d32, colors.artAlphas),
               darkRbTable = hn::LoadDup128(d32, colors.darkRb), darkGaTable = hn::LoadDup128(d32, colors.darkGa),
               lightRbTable = hn::LoadDup128(d32, colors.lightRb), lightGaTable = hn::LoadDup128(d32, colors.lightGa);
    const D16 d16;
    const auto low16 = hn::Set(d16, uint16_t(0x00FF));
    const auto by257 = hn::Set(d16, uint16_t(257));
    const auto opaque = hn::Set(d32, 0xFF000000u);
    alignas(16) static constexpr uint8_t firstByte[16] = {0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12};
    const auto spread = hn::LoadDup128(dBytes, firstByte);
    const auto byteOfLane = hn::Set(d32, 0x03020100u);
    auto* t32 = reinterpret_cast<const uint32_t*>(tone);
    auto* a32 = reinterpret_cast<const uint32_t*>(art);
    auto* r32 = reinterpret_cast<uint32_t*>(row);
    // The marks and the layers over the background for one vector; `load`
    // reads a vector of a row of pixels, `loadMarks` of the marks.
    auto vector = [&](size_t at, const auto& load, const auto& loadMarks) {
        auto d = bg;
        // Under an opaque bottom layer (painted color, mostly) the highlights
        // do not show: they are not worked out, nor their art read.
        size_t first = 0;
        if (count > 0) {
            const auto s0 = load(reinterpret_cast<const uint32_t*>(layers[0]) + at);
            if (hn::AllTrue(d32, hn::Eq(hn::ShiftRight<24>(s0), full))) d = s0, first = 1;
        }
        const auto kind = first ? zero : hn::PromoteTo(d32, loadMarks(marks + at));
        if (!hn::AllTrue(d32, hn::Eq(kind, zero))) {
            // The bytes of entry `kind` of a table, lane by lane.
            const auto index = hn::Add(
                hn::BitCast(d32, hn::TableLookupBytes(hn::BitCast(dBytes, hn::ShiftLeft<2>(kind)), spread)), byteOfLane);
            auto byKind = [&](V32 table) { return hn::TableLookupBytes(table, index); };
            const auto onDarkTone = hn::Eq(load(t32 + at), dark);
            auto byTone = [&](V32 darkValues, V32 lightValues) {
                return hn::IfThenElse(onDarkTone, byKind(darkValues), byKind(lightValues));
            };
            const auto av = tutorial ? load(a32 + at) : zero;
            if (tutorial && hn::AllTrue(d32, hn::Eq(hn::ShiftRight<24>(av), full))) {
                // Highlight and tutorial at once, from the colors' sums.
                const auto a = hn::BitCast(d16, byKind(alphasTable)), art16 = hn::BitCast(d16, av);
                const auto rb = hn::MulHigh(hn::Add(hn::Mul(hn::And(art16, low16), a),
                                                    hn::BitCast(d16, byTone(darkRbTable, lightRbTable))),
                                            by257);
                const auto ga = hn::MulHigh(hn::Add(hn::Mul(hn::ShiftRight<8>(art16), a),
                                                    hn::BitCast(d16, byTone(darkGaTable, lightGaTable))),
                                            by257);
                d = hn::Or(hn::BitCast(d32, hn::Or(rb, hn::ShiftLeft<8>(ga))), opaque);
            } else {
                if (mix) d = byTone(darkTable, lightTable);
                if (tutorial) d = TutorialOver(byKind(weightTable), av, d);
            }
        }
        for (size_t i = first; i < count; ++i) {
            const auto s = load(reinterpret_cast<const uint32_t*>(layers[i]) + at);
            const auto sa = hn::ShiftRight<24>(s);
            if (hn::AllTrue(d32, hn::Eq(sa, zero))) continue;
            d = hn::AllTrue(d32, hn::Eq(sa, full)) ? s : OverOpaque(s, d);
        }
        return d;
    };
    constexpr size_t ahead = LayerPrefetchDistance;
    for (; x + lanes <= n; x += lanes) {
        // The hardware's prefetch alone leaves these loads waiting on memory;
        // the art is asked for only where the row is marked (and at the start
        // of the next row).
        for (size_t k = 0; k < count; ++k) hwy::Prefetch(layers[k] + x + ahead);
        if (tutorial && (x + ahead >= n || AnyMarked(marks + x + ahead, n - x - ahead))) hwy::Prefetch(art + x + ahead);
        hn::StoreU(vector(x, [&](const uint32_t* p) { return hn::LoadU(d32, p); },
                          [&](const uint8_t* p) { return hn::LoadU(dMarks, p); }),
                   d32, r32 + x);
    }
#if HWY_TARGET <= HWY_AVX2
    // The last pixels as one vector: these loads and stores leave the other
    // lanes' memory alone.
    if (x < n) {
        const auto m = hn::FirstN(d32, n - x);
        // The marks from a copy: a masked load of bytes reads the whole
        // vector on some targets.
        alignas(64) uint8_t lastMarks[64] = {};
        std::copy_n(marks + x, n - x, lastMarks);
        hn::BlendedStore(vector(x, [&](const uint32_t* p) { return hn::MaskedLoad(m, d32, p); },
                                [&](const uint8_t*) { return hn::LoadU(dMarks, lastMarks); }),
                         m, d32, r32 + x);
        return;
    }
#endif
#endif
    pixels(x, n);
}

void MarkedLayersImpl(const PainterKernels::MarkedColors& colors, const uint8_t* marks, const engine::gfx::Color32* tone,
                      const engine::gfx::Color32* art, bool tutorial, const engine::gfx::Color32* const* layers,
                      size_t count, engine::gfx::Color32* row, size_t n) {
    switch (count) {
        case 0: return MarkedLayers<0>(colors, marks, tone, art, tutorial, layers, count, row, n);
        case 1: return MarkedLayers<1>(colors, marks, tone, art, tutorial, layers, count, row, n);
        case 2: return MarkedLayers<2>(colors, marks, tone, art, tutorial, layers, count, row, n);
        case 3: return MarkedLayers<3>(colors, marks, tone, art, tutorial, layers, count, row, n);
        default: return MarkedLayers<-1>(colors, marks, tone, art, tutorial, layers, count, row, n);
    }
}

}  // namespace HWY_NAMESPACE
}  // namespace game::coloring
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace game::coloring {

HWY_EXPORT(HighlightRowsImpl);
HWY_EXPORT(BlendLayersImpl);
HWY_EXPORT(MarkedStretchImpl);
HWY_EXPORT(MarkedLayersImpl);

void PainterKernels::HighlightMixRow(const engine::gfx::Color32* prev, const engine::gfx::Color32* cur,
                                     const engine::gfx::Color32* art, uint32_t t, const HighlightLook& look,
                                     engine::gfx::Color32* row, size_t n) {
    HWY_DYNAMIC_DISPATCH(HighlightRowsImpl)(prev, cur, art, t, look, true, false, row, n);
}

void PainterKernels::TutorialRow(const engine::gfx::Color32* cur, const engine::gfx::Color32* prev,
                                 const engine::gfx::Color32* art, uint32_t t, engine::gfx::Color32* row, size_t n) {
    HWY_DYNAMIC_DISPATCH(HighlightRowsImpl)(prev, cur, art, t, HighlightLook{}, false, true, row, n);
}

void PainterKernels::HighlightAndTutorialRow(const engine::gfx::Color32* prev, const engine::gfx::Color32* cur,
                                             const engine::gfx::Color32* art, uint32_t t, const HighlightLook& look,
                                             engine::gfx::Color32* row, size_t n) {
    HWY_DYNAMIC_DISPATCH(HighlightRowsImpl)(prev, cur, art, t, look, true, true, row, n);
}

void PainterKernels::MarkedStretchRow(const engine::gfx::Color32* tone, const engine::gfx::Color32* art, uint32_t weight,
                                      bool mix, bool tutorial, engine::gfx::Color32* row, size_t n) {
    HWY_DYNAMIC_DISPATCH(MarkedStretchImpl)(tone, art, weight, mix, tutorial, row, n);
}

PainterKernels::MarkedColors::MarkedColors(engine::gfx::Color32 background, uint32_t t, bool mix)
    : background(background), mix(mix), weights{0, 256 - t, t, 256} {
    using engine::gfx::Color32;
    for (int k = 0; k < 4; ++k) {
        const Color32 dk = MarkedPixel(background, CheckerDark, {}, weights[k], mix, false);
        const Color32 lt = MarkedPixel(background, CheckerLight, {}, weights[k], mix, false);
        onDark[k] = std::bit_cast<uint32_t>(dk);
        onLight[k] = std::bit_cast<uint32_t>(lt);
        const uint32_t a = (uint32_t(TutorialAlpha) * weights[k]) >> 8, ia = 255 - a;
        artAlphas[k] = a | a << 16;
        auto half = [&](uint8_t lo, uint8_t hi) { return (lo * ia + 128) | (hi * ia + 128) << 16; };
        darkRb[k] = half(dk.r, dk.b), darkGa[k] = half(dk.g, dk.a);
        lightRb[k] = half(lt.r, lt.b), lightGa[k] = half(lt.g, lt.a);
    }
}

void PainterKernels::MarkedLayersRow(const MarkedColors& colors, const uint8_t* marks, const engine::gfx::Color32* tone,
                                     const engine::gfx::Color32* art, bool tutorial,
                                     std::span<const engine::gfx::Color32* const> layers, engine::gfx::Color32* row,
                                     size_t n) {
    HWY_DYNAMIC_DISPATCH(MarkedLayersImpl)(colors, marks, tone, art, tutorial, layers.data(), layers.size(), row, n);
}

void PainterKernels::BlendLayersOver(std::span<const engine::gfx::Color32* const> layers, const engine::gfx::Color32* fill,
                                     engine::gfx::Color32* row, size_t n, const engine::gfx::Color32* under) {
    HWY_DYNAMIC_DISPATCH(BlendLayersImpl)(layers.data(), layers.size(), fill, under, row, n);
}

}  // namespace game::coloring
#endif
