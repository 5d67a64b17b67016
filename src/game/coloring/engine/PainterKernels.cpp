/*
 * Supplies the painter's shaders as row kernels, together with direct routines for checkerboard
 * marks. A pass first reads its material and textures, then returns a function that draws one row,
 * which keeps lookups out of the row loop. The reveal and batch kernels walk runs of equal mask
 * pixels and copy source pixels over the runs whose color matches, leaving other target pixels
 * untouched. MarkCheckerboard works from stored mask runs instead, and when the earlier marks are
 * known it clears just those.
 */
#include "game/coloring/engine/PainterKernels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

#include "engine/gfx/BuiltinShaders.h"
#include "engine/gfx/ColorMatcher.h"
#include "engine/gfx/KernelContext.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Parallel.h"
#include "engine/gfx/PixelRect.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/RowBlend.h"
#include "engine/gfx/RunScan.h"
#include "engine/gfx/Texture.h"
#include "game/coloring/engine/MaskRegions.h"
#include "game/coloring/engine/PixelRuns.h"
#include "game/coloring/engine/Utility.h"

namespace game::coloring {

using engine::gfx::Color32;
using engine::gfx::ColorMatcher;
using engine::gfx::KernelContext;
using engine::gfx::RowFunction;
using engine::gfx::Shader;
using engine::gfx::ShaderPass;

namespace {

// The passes keep the result in function-local statics, so a name is looked up once, on first use.
int Id(const char* name) { return Shader::PropertyToID(name); }

// Lets two pixels be compared as one integer. The bit_cast compiles only while Color32 is exactly
// four bytes and trivially copyable.
uint32_t Bits(Color32 c) { return std::bit_cast<uint32_t>(c); }

// Up to N region colors; empty entries (transparent black) stand for no region.
template <size_t N>
struct AnyOf {
    // Only the first `count` entries are set. A fixed array lets the row functions hold a copy
    // without a heap allocation.
    std::array<ColorMatcher, N> matchers{};
    size_t count = 0;

    // Clear entries are skipped without using a slot, and reading stops once N colors are held.
    // With N = 16, a list of 20 colors of which 6 are clear yields 14 matchers.
    explicit AnyOf(std::span<const engine::Color> colors) {
        const float tolerance = Utility::ComparisonAccuracy;
        for (const engine::Color& c : colors) {
            if (count == N) break;
            if (c == engine::Color::Clear()) continue;
            matchers[count++] = ColorMatcher(c, tolerance);
        }
    }
    bool operator()(Color32 p) const {
        for (size_t i = 0; i < count; ++i)
            if (matchers[i].Matches(p)) return true;
        return false;
    }
    bool Empty() const { return count == 0; }
};

// Has the same call form as AnyOf, so ForMatchingRuns can take either one.
struct One {
    ColorMatcher matcher;
    bool operator()(Color32 p) const { return matcher.Matches(p); }
};

// Calls `run(x0, x1)` for each run of mask pixels in [begin, end) that
// `match` accepts. A row crosses a few regions and the lines between them
// again and again: the last eight values tested keep their answers.
template <typename Match, typename Run>
void ForMatchingRuns(const Color32* mask, size_t begin, size_t end, const Match& match, const Run& run) {
    constexpr size_t Remembered = 8;
    std::array<uint32_t, Remembered> values{};
    std::array<bool, Remembered> results{};
    size_t known = 0, next = 0;
    // One test of mask[x] answers for the whole run, which relies on ForEachRun splitting the row
    // wherever the pixel value changes.
    engine::gfx::ForEachRun(mask, begin, end, [&](size_t x, size_t e) {
        const uint32_t v = Bits(mask[x]);
        size_t i = 0;
        while (i < known && values[i] != v) ++i;
        // A new value takes the oldest slot, not the least used: after eight values the ninth
        // overwrites slot 0 and the tenth slot 1. `known` grows to eight and stays there, so unset
        // slots are not searched.
        if (i == known) {
            i = next;
            next = (next + 1) % Remembered;
            known = std::max(known, i + 1);
            values[i] = v;
            results[i] = match(mask[x]);
        }
        if (results[i]) run(x, e);
    });
}

// Source and target use the same column. Needs x0 <= x1, since the unsigned difference would
// otherwise wrap to a huge length, and memcpy needs the two rows not to overlap.
void CopyRun(const Color32* src, std::span<Color32> row, size_t x0, size_t x1) {
    std::memcpy(row.data() + x0, src + x0, (x1 - x0) * sizeof(Color32));
}

// The pixels of row y inside the reveal circle, as [x0, x1).
struct Span {
    // The default is the empty span; callers check x0 < x1 before they use it.
    size_t x0 = 0, x1 = 0;
};
struct Reveal {
    float fx = 0, fy = 0, radius = 0;
    float aspectX = 1, aspectY = 1;  // texture edges over the longer edge
    bool whole = false;              // progress 1: everything in the box, wherever the focus is
    engine::gfx::PixelRect box;      // where the painted pixels can be

    Reveal(const KernelContext& ctx, const engine::gfx::Material& m) {
        static const int centerId = Id("_FocusCenter"), sizeId = Id("_FocusSize"), reachId = Id("_FocusReach"),
                         boxId = Id("_FocusBox");
        const auto center = m.GetVector(centerId);
        const float size = m.GetFloat(sizeId);
        const float reach = m.GetFloat(reachId);
        fx = center.x;
        fy = center.y;
        whole = size >= 1.0f;
        // The radius is measured in longer edges. Size 0.5 with reach 0.8 gives 0.4, which on a
        // 1000 by 500 texture is 400 pixels both across and down. Without a positive reach the
        // fixed scale is used.
        radius = std::max(0.0f, size) * (reach > 0.0f ? reach : PainterKernels::RevealRadiusScale);
        const float longer = float(std::max(ctx.Width(), ctx.Height()));
        aspectX = float(ctx.Width()) / longer;
        aspectY = float(ctx.Height()) / longer;
        box = engine::gfx::PixelRect::Of(ctx.Width(), ctx.Height());
        // The box is read only along with a positive reach, so a material that sets "_FocusReach"
        // must set "_FocusBox" as well. Intersecting with the texture bounds keeps the edges from
        // going negative before Row casts them to size_t.
        if (reach > 0.0f) {
            const auto b = m.GetVector(boxId);
            box = box.Intersect({int(b.x), int(b.y), int(b.z), int(b.w)});
        }
    }
    Span Row(const KernelContext& ctx, int y) const {
        if (y < box.y0 || y >= box.y1) return {};
        const Span s = Circle(ctx, y);
        const size_t x0 = std::max(s.x0, size_t(box.x0)), x1 = std::min(s.x1, size_t(box.x1));
        return x0 < x1 ? Span{x0, x1} : Span{};
    }
    Span Circle(const KernelContext& ctx, int y) const {
        const size_t w = size_t(ctx.Width());
        // A finished reveal takes the full width here, but Row still clips it to the box.
        if (whole) return {0, w};
        const float dy = (ctx.V(y) - fy) * aspectY;
        const float half2 = radius * radius - dy * dy;
        // The row passes above or below the circle; the square root of a negative number would
        // give NaN.
        if (half2 < 0.0f) return {};
        const float half = std::sqrt(half2) / aspectX;  // in u
        // Pixel x is inside when its center (x + 0.5) / w lies within fx +- half.
        const float first = std::ceil((fx - half) * float(w) - 0.5f);
        // With w = 10, fx = 0.5 and half = 0.2, first is ceil(2.5) = 3 and last is floor(6.5) = 6,
        // so the span is [3, 7).
        const float last = std::floor((fx + half) * float(w) - 0.5f);
        // Rejects spans off either side, and circles so narrow that they fall between two pixel
        // centers. This comes before the casts because converting a negative float to size_t is
        // undefined.
        if (last < 0.0f || first >= float(w) || last < first) return {};
        return {size_t(std::max(0.0f, first)), std::min(w, size_t(last) + 1)};
    }
};

ShaderPass AnimatedPass() {
    return {"Reveal", [](const KernelContext& ctx) -> RowFunction {
                static const int maskTexId = Id("_MaskTex"), maskColorId = Id("_MaskColor");
                const auto& m = ctx.GetMaterial();
                const Reveal reveal(ctx, m);
                const One match{ColorMatcher(m.GetColor(maskColorId), Utility::ComparisonAccuracy)};
                const engine::gfx::Texture* mask = ctx.GetTexture(maskTexId);
                // The context is captured by reference, so the row function must not outlive it;
                // the reveal and the matcher are copied in.
                return [&ctx, reveal, match, mask](int y, std::span<Color32> row) {
                    const Span s = reveal.Row(ctx, y);
                    // Leaving early saves fetching the mask and source rows for rows the circle
                    // does not reach.
                    if (s.x0 >= s.x1) return;
                    const Color32* mk = ctx.SampleRow(mask, y, 0);
                    const Color32* src = ctx.SourceRow(y, 1);
                    ForMatchingRuns(mk, s.x0, s.x1, match, [&](size_t a, size_t b) { CopyRun(src, row, a, b); });
                };
            }};
}

// Does the same reveal without a mask test, so the lines and every region inside the circle are
// copied together.
ShaderPass AnimatedAllPass() {
    return {"RevealAll", [](const KernelContext& ctx) -> RowFunction {
                const Reveal reveal(ctx, ctx.GetMaterial());
                return [&ctx, reveal](int y, std::span<Color32> row) {
                    const Span s = reveal.Row(ctx, y);
                    if (s.x0 < s.x1) CopyRun(ctx.SourceRow(y, 1), row, s.x0, s.x1);
                };
            }};
}

// The boxes of "_MaskBoxes" (x0, y0, x1, y1 as r, g, b, a; pixels) merged
// into the column spans that cover row y, left to right. No boxes: the row.
struct BatchBoxes {
    // Room for 16 non-empty boxes, as many as the colors BatchPass accepts in one draw.
    std::array<engine::gfx::PixelRect, 16> boxes{};
    size_t count = 0;
    // Kept apart from `count`: if boxes were passed but were all empty, nothing is drawn, whereas
    // passing none at all means the whole row.
    bool given = false;

    explicit BatchBoxes(std::span<const engine::Color> values) {
        for (const engine::Color& c : values) {
            given = true;
            const engine::gfx::PixelRect r{int(c.r), int(c.g), int(c.b), int(c.a)};
            if (!r.Empty() && count < boxes.size()) boxes[count++] = r;
        }
        // ForSpans merges in a single sweep and depends on this order by left edge.
        std::sort(boxes.begin(), boxes.begin() + std::ptrdiff_t(count),
                  [](const auto& a, const auto& b) { return a.x0 < b.x0; });
    }
    // On a row crossed by boxes [10, 40), [30, 60) and [80, 90), `fn` gets (10, 60) and then (80,
    // 90). Merging keeps overlapping boxes from having their shared pixels scanned and copied
    // twice.
    template <typename Fn>
    void ForSpans(int y, size_t width, const Fn& fn) const {
        if (!given) {
            fn(size_t(0), width);
            return;
        }
        size_t open = 0, close = 0;
        bool any = false;
        for (size_t i = 0; i < count; ++i) {
            const auto& b = boxes[i];
            if (y < b.y0 || y >= b.y1) continue;
            // Negative edges are raised to 0 before the cast, where they would otherwise become
            // huge unsigned values.
            const size_t x0 = size_t(std::max(0, b.x0)), x1 = std::min(width, size_t(std::max(0, b.x1)));
            if (x0 >= x1) continue;
            if (any && x0 <= close) {
                close = std::max(close, x1);
                continue;
            }
            if (any) fn(open, close);
            open = x0, close = x1, any = true;
        }
        // The last span is still open when the loop ends, so it is reported here.
        if (any) fn(open, close);
    }
};

ShaderPass BatchPass() {
    return {"Batch", [](const KernelContext& ctx) -> RowFunction {
                static const int maskTexId = Id("_MaskTex"), maskColorsId = Id("_MaskColors"), boxesId = Id("_MaskBoxes");
                const auto& m = ctx.GetMaterial();
                const AnyOf<16> any(m.GetColorArray(maskColorsId));
                const BatchBoxes boxes(m.GetColorArray(boxesId));
                const engine::gfx::Texture* mask = ctx.GetTexture(maskTexId);
                return [&ctx, any, boxes, mask](int y, std::span<Color32> row) {
                    if (any.Empty()) return;
                    const Color32* mk = nullptr;
                    const Color32* src = nullptr;
                    boxes.ForSpans(y, row.size(), [&](size_t x0, size_t x1) {
                        // The rows are fetched at the first span, so a row that no box crosses
                        // costs no sampling.
                        if (!mk) mk = ctx.SampleRow(mask, y, 0), src = ctx.SourceRow(y, 1);
                        ForMatchingRuns(mk, x0, x1, any, [&](size_t a, size_t b) { CopyRun(src, row, a, b); });
                    });
                };
            }};
}

// The checker tones of pixels [a, b) of a row whose cell row has parity
// `rowParity`: one division per run, then cell by cell, each a plain fill.
void FillChecker(Color32* row, size_t a, size_t b, int rowParity, size_t cell) {
    size_t index = a / cell;
    for (size_t x = a; x < b; ++index) {
        // With cell = 4, the run [6, 13) is filled as [6, 8), [8, 12) and [12, 13). For rowParity
        // 0 the tones are dark, light, dark, since the cell indexes are 1, 2 and 3.
        const size_t cellEnd = std::min(b, (index + 1) * cell);
        const Color32 tone = (int(index & 1) ^ rowParity) ? PainterKernels::CheckerDark : PainterKernels::CheckerLight;
        PixelRuns::Fill(row + x, cellEnd - x, tone);
        x = cellEnd;
    }
}

ShaderPass CheckerCleanPass() {
    return {"Clean", [](const KernelContext&) -> RowFunction {
                return [](int, std::span<Color32> row) { PixelRuns::Fill(row.data(), row.size(), Color32{}); };
            }};
}

ShaderPass CheckerMarkPass() {
    return {"Mark", [](const KernelContext& ctx) -> RowFunction {
                static const int maskColorsId = Id("_MaskColors");
                const AnyOf<32> any(ctx.GetMaterial().GetColorArray(maskColorsId));
                // The longer edge sets the cell size, which keeps cells square. At least 1,
                // because a texture smaller than CheckerCells would otherwise give 0 and a
                // division by zero.
                const int cell = std::max(1, std::max(ctx.Width(), ctx.Height()) / PainterKernels::CheckerCells);
                return [&ctx, any, cell](int y, std::span<Color32> row) {
                    if (any.Empty()) return;
                    // The mask is the source texture of this pass, not a separate "_MaskTex" as in
                    // the reveal and batch passes.
                    const Color32* mk = ctx.SourceRow(y, 0);
                    const int rowParity = (y / cell) & 1;
                    ForMatchingRuns(mk, 0, row.size(), any,
                                    [&](size_t a, size_t b) { FillChecker(row.data(), a, b, rowParity, size_t(cell)); });
                };
            }};
}

ShaderPass HighlightMixPass() {
    return {"Mix", [](const KernelContext& ctx) -> RowFunction {
                static const int curId = Id("_CurTex"), prevId = Id("_PrevTex"), blendId = Id("_Blend");
                const auto& m = ctx.GetMaterial();
                // Raw pointers taken from the material: it must keep holding these textures until
                // the rows are drawn.
                const engine::gfx::Texture* cur = m.GetTexture(curId).get();
                const engine::gfx::Texture* prev = m.GetTexture(prevId).get();
                const uint32_t t = PainterKernels::BlendWeight(m.GetFloat(blendId));
                const HighlightLook look = HighlightLook::Of(m);
                return [&ctx, cur, prev, t, look](int y, std::span<Color32> row) {
                    if (!look.shown) return;
                    // Only textures that contribute are sampled. At weight 0 the current row is
                    // null, at 256 the previous one is, and between them both are passed to
                    // HighlightMixRow.
                    const Color32* c = t > 0 ? ctx.SampleRow(cur, y, 0) : nullptr;
                    const Color32* p = t < 256 ? ctx.SampleRow(prev, y, 1) : nullptr;
                    // The art row is fetched only for a look that is not plain; otherwise
                    // HighlightMixRow receives null for it.
                    const Color32* art = look.Plain() ? nullptr : ctx.SourceRow(y, 2);
                    PainterKernels::HighlightMixRow(p, c, art, t, look, row.data(), row.size());
                };
            }};
}

ShaderPass TutorialPass() {
    return {"Tutorial", [](const KernelContext& ctx) -> RowFunction {
                static const int prevId = Id("_PrevTex"), colorId = Id("_ColorTex"), blendId = Id("_Blend");
                const auto& m = ctx.GetMaterial();
                const engine::gfx::Texture* prev = m.GetTexture(prevId).get();
                const engine::gfx::Texture* main = m.GetTexture(colorId).get();
                const uint32_t t = PainterKernels::BlendWeight(m.GetFloat(blendId));
                // Unlike the highlight mix, this samples both blend textures at any weight, so
                // TutorialRow gets a row for each even at 0 and 256.
                return [&ctx, prev, main, t](int y, std::span<Color32> row) {
                    PainterKernels::TutorialRow(ctx.SourceRow(y, 0), ctx.SampleRow(prev, y, 1), ctx.SampleRow(main, y, 2), t,
                                                row.data(), row.size());
                };
            }};
}

std::shared_ptr<const Shader> Make(const char* name, std::vector<ShaderPass> passes) {
    return Shader::Create(name, std::move(passes));
}

// The built-in pass is returned by reference; the list handed to Make stores a copy of it.
const ShaderPass& FillPass() { return engine::gfx::BuiltinShaders::Fill()->Pass(0); }
const ShaderPass& OverPass() { return engine::gfx::BuiltinShaders::AlphaBlend()->Pass(0); }

}  // namespace

// Background: the material's "_Color" replaces the target.
const std::shared_ptr<const Shader>& PainterKernels::Background() {
    // The function-local static is built on the first call, which C++ makes safe across threads,
    // and later calls return the same shader. The functions below follow this pattern.
    static const auto s = Make("Coloring/Background", {FillPass()});
    return s;
}
// Lines, color layer and mask: the source over the target by its alpha.
const std::shared_ptr<const Shader>& PainterKernels::Line() {
    static const auto s = Make("Coloring/Line", {OverPass()});
    return s;
}
const std::shared_ptr<const Shader>& PainterKernels::Color() {
    static const auto s = Make("Coloring/Color", {OverPass()});
    return s;
}
const std::shared_ptr<const Shader>& PainterKernels::Mask() {
    static const auto s = Make("Coloring/Mask", {OverPass()});
    return s;
}
const std::shared_ptr<const Shader>& PainterKernels::HighlightMix() {
    static const auto s = Make("Coloring/HighlightMix", {HighlightMixPass()});
    return s;
}
// The main texture where the mask matches "_MaskColor", inside a circle
// around "_FocusCenter" that grows with "_FocusSize"; the rest stays.
const std::shared_ptr<const Shader>& PainterKernels::Animated() {
    static const auto s = Make("Coloring/Animated", {AnimatedPass()});
    return s;
}
const std::shared_ptr<const Shader>& PainterKernels::AnimatedAll() {
    static const auto s = Make("Coloring/AnimatedAll", {AnimatedAllPass()});
    return s;
}
// Pass 0 alone: nothing marked. Both passes: the regions of "_MaskColors" marked.
const std::shared_ptr<const Shader>& PainterKernels::HighlightCheckerboard() {
    static const auto s = Make("Coloring/HighlightCheckerboard", {CheckerCleanPass(), CheckerMarkPass()});
    return s;
}
const std::shared_ptr<const Shader>& PainterKernels::Tutorial() {
    static const auto s = Make("Coloring/Tutorial", {TutorialPass()});
    return s;
}
const std::shared_ptr<const Shader>& PainterKernels::Batch() {
    static const auto s = Make("Coloring/Batch", {BatchPass()});
    return s;
}

// Maps 0..1 to whole steps of 0..256, so full weight is a power of two: 0.5 gives 128, and values
// outside the range are clamped first. The passes above compare against 0 and 256 to find the pure
// ends.
uint32_t PainterKernels::BlendWeight(float blend) { return uint32_t(std::lround(std::clamp(blend, 0.0f, 1.0f) * 256.0f)); }

// On entry `marks` must describe what is now drawn in `texture`, or be invalid; on return it
// describes the new picture. `next` is working storage whose earlier content is discarded.
void PainterKernels::MarkCheckerboard(const MaskRegions& regions, std::span<const engine::Color> colors,
                                      engine::gfx::RenderTexture& texture, HighlightSpans& marks, HighlightSpans& next) {
    texture.Create();
    const int w = texture.Width(), h = texture.Height();
    const AnyOf<32> any(colors);
    const size_t cell = size_t(std::max(1, std::max(w, h) / CheckerCells));
    // Marks not known: the whole texture is cleaned, as the first pass does.
    const bool known = marks.Valid() && marks.Height() == h;
    // The new marks: the runs of every mask value that matches, put in their rows.
    next.Reset(h);
    // With no colors `next` stays empty, and the row loop below still erases the old marks.
    if (!any.Empty()) {
        const auto entries = regions.Entries();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (!any(entries[i].first)) continue;
            for (const auto& r : regions.RunsOf(i)) {
                // Runs are cut to the texture width and dropped when outside its rows, so the
                // fills below stay within the row.
                const uint32_t x1 = std::min(r.x1, uint32_t(w));
                if (r.y >= 0 && r.y < h && r.x0 < x1) next.RowToWrite(r.y).push_back({r.x0, x1});
            }
        }
    }
    // A row touches its own pixels and its own list in `next`, while `marks` is only read, so
    // bands of rows can run in parallel without locks.
    engine::gfx::Parallel::ForRows(w, h, [&](int b0, int b1) {
        for (int y = b0; y < b1; ++y) {
            Color32* row = texture.Row(y);
            if (!known)
                PixelRuns::Fill(row, size_t(w), Color32{});
            else
                for (const auto& r : marks.Row(y)) PixelRuns::Fill(row + r.x0, r.x1 - r.x0, Color32{});
            // The old marks are wiped before the new ones are drawn; the other way round, a region
            // marked both times would lose its checker.
            auto& runs = next.RowToWrite(y);
            if (runs.empty()) continue;
            // Left to right, touching runs (neighbouring regions) joined.
            std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.x0 < b.x0; });
            size_t kept = 0;
            // Runs [2, 5), [5, 9) and [12, 14) become [2, 9) and [12, 14). Compaction happens in
            // place, as `kept` never passes the run being read.
            for (const auto& r : runs) {
                if (kept && runs[kept - 1].x1 == r.x0)
                    runs[kept - 1].x1 = r.x1;
                else
                    runs[kept++] = r;
            }
            runs.resize(kept);
            const int rowParity = int((size_t(y) / cell) & 1);
            for (const auto& r : runs) FillChecker(row, r.x0, r.x1, rowParity, cell);
        }
    });
    // Swapping hands over the new lists without copying them and leaves the old ones in `next` for
    // the following call.
    std::swap(marks, next);
}

// Uses the same cell size as MarkCheckerboard, so rows drawn through CheckerRow line up with its
// pattern.
int PainterKernels::CheckerParity(int y, int width, int height) {
    return (y / std::max(1, std::max(width, height) / CheckerCells)) & 1;
}

// `parity` should come from CheckerParity with the same width and height, or the tones will not
// match the neighbouring rows.
void PainterKernels::CheckerRow(Color32* row, size_t x0, size_t x1, int parity, int width, int height) {
    FillChecker(row, x0, x1, parity, size_t(std::max(1, std::max(width, height) / CheckerCells)));
}

// Gives the tone of a single pixel, for coordinates from 0 up. Cell (3, 2) has parities 1 and 0
// and is dark; cell (3, 5) has 1 and 1 and is light.
Color32 PainterKernels::CheckerAt(int x, int y, int width, int height) {
    const int cell = std::max(1, std::max(width, height) / CheckerCells);
    return (((x / cell) & 1) ^ ((y / cell) & 1)) ? CheckerDark : CheckerLight;
}

}  // namespace game::coloring
