// The composition's one-pass row kernels give the pixels of the general ones:
// the color, mask and line layers over a row at once, and stretches of the
// highlight marks drawn as one weight over the checker tones.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/gfx/RowBlend.h"
#include "game/coloring/engine/HighlightLook.h"
#include "game/coloring/engine/PainterKernels.h"
#include "support/SimdTargets.h"

using engine::gfx::Color32;
using game::coloring::PainterKernels;

namespace {

// Runs of clear, opaque and part-transparent pixels (the layers are flat over
// long stretches, so whole vectors of each kind occur as well as mixed ones).
std::vector<Color32> Layer(std::mt19937& rng, size_t n, bool allowPartial) {
    // Color channels are random even where alpha is 0, so clear pixels carry stray colors, and a
    // kernel that treats them differently from the general row is found out.
    std::vector<Color32> row(n);
    // The upper bound of `kind` decides what can occur: 0 is clear, 1 is opaque, and 2, drawn just
    // when allowPartial is set, takes a random alpha for each pixel.
    std::uniform_int_distribution<int> byte(0, 255), runLength(1, 12), kind(0, allowPartial ? 2 : 1);
    for (size_t x = 0; x < n;) {
        const int k = kind(rng);
        // The inner loop moves the outer x, and a run has at least one pixel, so the row always
        // gets finished. The last run is cut at the end: with n = 7, a run of 5 followed by one of
        // 4 ends at min(7, 9) = 7.
        for (size_t end = std::min(n, x + size_t(runLength(rng))); x < end; ++x) {
            const uint8_t a = k == 0 ? 0 : k == 1 ? 255 : uint8_t(byte(rng));
            row[x] = {uint8_t(byte(rng)), uint8_t(byte(rng)), uint8_t(byte(rng)), a};
        }
    }
    return row;
}

// Describes one way of calling BlendLayersOver. The pixels under the layers come from the target
// itself, from a single fill color or from a separate row, and `fill` counts just when withFill is
// set.
struct Case {
    const char* what;
    bool partialTarget;  // a target that is not opaque everywhere
    int layers;
    bool withFill;
    Color32 fill;
    bool fromUnder = false;  // the row's pixels come from another row; the row is only written
};

// The reference blends the layers one at a time with BlendRowOver, first pointer lowest. The
// widths run from a single pixel to 2051, on both sides of multiples of four and eight, so whole
// vectors and leftover pixels are both covered.
TEST(LayerBlend, OnePassIsTheLayersOneAfterAnother) {
    test_support::ForEachSimdTarget([&] {
        const Case cases[] = {
            {"opaque target, three layers", false, 3, false, {}},
            {"opaque target, one layer", false, 1, false, {}},
            {"mixed target, two layers", true, 2, false, {}},
            {"opaque fill, three layers", false, 3, true, {250, 240, 230, 255}},
            {"clear fill, two layers", false, 2, true, {0, 0, 0, 0}},
            {"part-transparent fill, three layers", false, 3, true, {10, 200, 30, 128}},
            {"no layers, fill only", false, 0, true, {1, 2, 3, 255}},
            {"opaque row under, three layers", false, 3, false, {}, true},
            {"mixed row under, two layers", true, 2, false, {}, true},
        };
        // The generator is seeded inside the lambda, so each SIMD target gets the same rows and a
        // failure on one of them can be compared with the others.
        std::mt19937 rng(7);
        for (const Case& c : cases)
            for (const size_t n : {size_t(1), size_t(3), size_t(4), size_t(7), size_t(8), size_t(13), size_t(16),
                                   size_t(37), size_t(64), size_t(2051)})
                for (int trial = 0; trial < 8; ++trial) {
                    std::vector<std::vector<Color32>> layers;
                    std::vector<const Color32*> pointers;
                    // The outer vector may reallocate as it grows, but moving a std::vector keeps
                    // its buffer, so the pointers collected earlier still point at the pixels.
                    for (int i = 0; i < c.layers; ++i)
                        pointers.push_back(layers.emplace_back(Layer(rng, n, true)).data());
                    std::vector<Color32> target = Layer(rng, n, c.partialTarget);
                    // Without partial alpha, Layer still mixes clear and opaque runs, so the alpha
                    // is forced to 255 here to get a target that is opaque throughout.
                    if (!c.partialTarget)
                        for (Color32& p : target) p.a = 255;
                    std::vector<Color32> expected = target;
                    // Just the expected row is filled. The real target keeps its random pixels, so
                    // the kernel must take the fill color in their place and let nothing of them
                    // through.
                    if (c.withFill) std::fill(expected.begin(), expected.end(), c.fill);
                    for (const Color32* layer : pointers) engine::gfx::BlendRowOver(layer, expected.data(), n);
                    if (c.fromUnder) {
                        // The pixels move to a row of their own and the target is overwritten with
                        // 9s. A pixel the kernel fails to write, or reads from the target instead
                        // of from `under`, then shows up as a difference.
                        const std::vector<Color32> under = target;
                        std::fill(target.begin(), target.end(), Color32{9, 9, 9, 9});
                        PainterKernels::BlendLayersOver(pointers, nullptr, target.data(), n, under.data());
                    } else {
                        PainterKernels::BlendLayersOver(pointers, c.withFill ? &c.fill : nullptr, target.data(), n);
                    }
                    for (size_t x = 0; x < n; ++x)
                        ASSERT_EQ(target[x], expected[x])
                            << c.what << ", width " << n << ", trial " << trial << ", pixel " << x;
                }
    });
}

// A stretch marked by the previous highlight, the current one or both, the
// other side clear: the general rows read the tones and the clear row.
TEST(MarkedStretch, IsTheGeneralHighlightAndTutorialRow) {
    // A stretch has the same mark along its whole length, so the fade between two highlights comes
    // down to one weight. The test checks this shortcut against the general rows, which read a
    // previous and a current row pixel by pixel.
    test_support::ForEachSimdTarget([&] {
        struct Side {
            const char* what;
            bool inPrev, inCur;
        };
        const Side sides[] = {{"previous only", true, false}, {"current only", false, true}, {"both", true, true}};
        std::mt19937 rng(11);
        for (const size_t n : {size_t(203), size_t(5), size_t(16)}) {  // vectors and a tail, a tail alone, no tail
            std::vector<Color32> tone(n), clear(n);
            PainterKernels::CheckerRow(tone.data(), 0, n, 1, 40,
                                       40);  // cells of one pixel: tones alternate
            // t is the fade in 256ths and includes both ends: at 0 just the previous highlight has
            // weight and at 256 just the current one. The values 1 and 255 sit right beside the
            // ends, where rounding matters.
            for (const Side& side : sides)
                for (const uint32_t t : {0u, 1u, 100u, 255u, 256u})
                    for (const bool opaqueArt : {true, false})
                        for (const bool opaqueTarget : {true, false})
                            for (const auto& [mix, tutorial] : {std::pair{true, true}, {true, false}, {false, true}}) {
                                std::vector<Color32> art = Layer(rng, n, true), target = Layer(rng, n, true);
                                // The art and the target are made opaque independently of each
                                // other, so all four combinations are drawn; otherwise the random
                                // alpha stays.
                                for (Color32& p : art) p.a = opaqueArt ? 255 : p.a;
                                for (Color32& p : target) p.a = opaqueTarget ? 255 : p.a;
                                const Color32* prev = side.inPrev ? tone.data() : clear.data();
                                const Color32* cur = side.inCur ? tone.data() : clear.data();
                                std::vector<Color32> expected = target;
                                // The argument order differs between the general rows: TutorialRow
                                // takes the current marks before the previous ones, while the
                                // other two take the previous ones first.
                                if (mix && tutorial)
                                    PainterKernels::HighlightAndTutorialRow(prev, cur, art.data(), t, {},
                                                                            expected.data(), n);
                                else if (mix)
                                    PainterKernels::HighlightMixRow(prev, cur, art.data(), t, {}, expected.data(), n);
                                else
                                    PainterKernels::TutorialRow(cur, prev, art.data(), t, expected.data(), n);
                                // The previous side counts 256 - t and the current side t. For t =
                                // 100 that gives 156 for previous only, 100 for current only and
                                // 256 for both, so a pixel marked by both keeps its full weight
                                // during the whole fade.
                                const uint32_t weight = (side.inPrev ? 256 - t : 0) + (side.inCur ? t : 0);
                                PainterKernels::MarkedStretchRow(tone.data(), art.data(), weight, mix, tutorial,
                                                                 target.data(), n);
                                for (size_t x = 0; x < n; ++x)
                                    ASSERT_EQ(target[x], expected[x])
                                        << side.what << ", t " << t << (opaqueArt ? ", opaque art" : "")
                                        << (opaqueTarget ? ", opaque target" : "") << (mix ? ", mix" : "")
                                        << (tutorial ? ", tutorial" : "") << ", width " << n << ", pixel " << x;
                            }
        }
    });
}

// A whole marked row in one pass is its stretches drawn one by one over the
// background, then the layers over the row.
TEST(MarkedLayers, IsTheStretchesThenTheLayers) {
    // Here the mark may change along the row, and background, highlight and layers are all done by
    // one call. The reference builds the same row in steps from the two kernels compared with the
    // general rows above.
    test_support::ForEachSimdTarget([&] {
        std::mt19937 rng(13);
        const Color32 background{250, 240, 230, 255};
        for (const size_t n : {size_t(203), size_t(5), size_t(16), size_t(2048)})
            for (const uint32_t t : {0u, 100u, 128u, 256u})
                for (const auto& [mix, tutorial] :
                     {std::pair{true, true}, {true, false}, {false, true}, {false, false}})
                    for (const int layerCount : {0, 2, 3})
                        for (int trial = 0; trial < 4; ++trial) {
                            std::vector<Color32> tone(n), art = Layer(rng, n, true);
                            PainterKernels::CheckerRow(tone.data(), 0, n, trial % 2, 40, 40);
                            // Stretches of every kind of mark, and unmarked ones.
                            std::vector<uint8_t> marks(n);
                            // A mark is two bits: 1 for the previous highlight and 2 for the
                            // current one. The values 0 to 3 therefore stand for none, previous
                            // only, current only and both.
                            std::uniform_int_distribution<int> kind(0, 3), runLength(1, 40);
                            for (size_t x = 0; x < n;) {
                                const auto k = uint8_t(kind(rng));
                                for (size_t end = std::min(n, x + size_t(runLength(rng))); x < end; ++x) marks[x] = k;
                            }
                            if (trial == 3)  // opaque art, as the shipped pages mostly have
                                for (Color32& p : art) p.a = 255;
                            std::vector<std::vector<Color32>> layers;
                            std::vector<const Color32*> pointers;
                            for (int i = 0; i < layerCount; ++i)
                                pointers.push_back(layers.emplace_back(Layer(rng, n, true)).data());

                            std::vector<Color32> expected(n, background);
                            // Cuts the row into the longest stretches of equal marks. Marks 0 0 1
                            // 1 3 give [0, 2), which is skipped and stays background, then [2, 4)
                            // with weight 256 - t and [4, 5) with weight 256.
                            for (size_t x0 = 0; x0 < n;) {
                                size_t x1 = x0 + 1;
                                while (x1 < n && marks[x1] == marks[x0]) ++x1;
                                const uint32_t weight = ((marks[x0] & 1) ? 256 - t : 0) + ((marks[x0] & 2) ? t : 0);
                                // The tone, art and target pointers all move by x0 together, so
                                // each pixel of the stretch keeps the checker tone and art of its
                                // own place in the row.
                                if (marks[x0])
                                    PainterKernels::MarkedStretchRow(tone.data() + x0, art.data() + x0, weight, mix,
                                                                     tutorial, expected.data() + x0, x1 - x0);
                                x0 = x1;
                            }
                            // The layers come after all stretches, because they lie above the
                            // highlight and must cover the marks where they are opaque.
                            PainterKernels::BlendLayersOver(pointers, nullptr, expected.data(), n);

                            // The row starts as 9s, not as background, so the kernel has to write
                            // each pixel itself, including the unmarked ones.
                            std::vector<Color32> row(n, Color32{9, 9, 9, 9});
                            PainterKernels::MarkedLayersRow({background, t, mix}, marks.data(), tone.data(), art.data(),
                                                            tutorial, pointers, row.data(), n);
                            // The comparison is exact, with no tolerance, so the single pass must
                            // round in the same way as the separate steps do.
                            for (size_t x = 0; x < n; ++x)
                                ASSERT_EQ(row[x], expected[x])
                                    << "t " << t << (mix ? ", mix" : "") << (tutorial ? ", tutorial" : "") << ", "
                                    << layerCount << " layers, width " << n << ", trial " << trial << ", pixel " << x;
                        }
    });
}

}  // namespace
