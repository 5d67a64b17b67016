// Benchmarks of the CPU graphics layer on coloring pages of 1024 and 2048
// pixels square: the painter's kernels (reveal step, 16-region batch,
// highlight), composition, PNG of a preview and the tap lookup. Every kernel
// figure comes with a baseline timed in the same run: a parallel copy of the
// same number of bytes (the memory-bandwidth bound, counter "x_copy" = kernel
// time / copy time), and for composition pixman compositing the same layers
// (counter "x_pixman", three passes as ours; "pixman_fused_ms" does all three
// layers per row band).
#include "engine/gfx/BuiltinShaders.h"
#include "engine/gfx/ColorMatcher.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/KernelContext.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Parallel.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Shader.h"

#include <benchmark/benchmark.h>

#include "CopyBaseline.h"
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

using namespace engine;
using namespace engine::gfx;

namespace {

using Clock = std::chrono::steady_clock;

// ---- A synthetic page: wobbly cells with distinct mask colors and soft lines.

struct Page {
    // `main` holds the opaque region colors, `mask` a flat key color for each region with black
    // borders, and `line` black pixels whose alpha draws the outlines. All three have the same
    // size, so one (x, y) addresses the same spot in each.
    std::shared_ptr<Texture2D> main, mask, line;
    // Entry k is the mask color of region k, with k = cy * 12 + cx. Index 70 is therefore row 5,
    // column 10.
    std::vector<Color> blobColors;
};

// 1597 is odd, so multiplying by it modulo 4096 gives a different cell for each k from 0 to 4095.
// The cell's three base-16 digits become channel levels from 8 to 248 in steps of 16. For k = 0
// the cell is 1000, with digits 8, 14 and 3, which gives (136, 232, 56). Two regions thus differ
// by at least 16 in some channel, far beyond the 0.01 tolerance used below, and none is the black
// of the borders.
Color32 MaskColorOf(int k) {
    const int cell = int((uint32_t(k) * 1597u + 1000u) % 4096u);
    auto level = [](int i) { return uint8_t(8 + 16 * i); };
    return {level(cell % 16), level((cell / 16) % 16), level(cell / 256), 255};
}

// Builds a page on the first request for its size and keeps it for the rest of the run. The
// benchmarks call this before their timing loops, so the cost stays out of the figures. Map nodes
// do not move, so a returned reference stays valid when another size is added.
const Page& PageOfSize(int size) {
    static std::map<int, Page> pages;
    auto it = pages.find(size);
    if (it != pages.end()) return it->second;
    Page p;
    p.main = std::make_shared<Texture2D>(size, size);
    p.mask = std::make_shared<Texture2D>(size, size);
    p.line = std::make_shared<Texture2D>(size, size);
    const int cells = 12;  // 144 regions, like a detailed page
    const float cell = float(size) / cells;
    for (int k = 0; k < cells * cells; ++k) p.blobColors.push_back(MaskColorOf(k).ToColor());
    // Each band writes only its own rows of the three textures, and the value of a pixel depends
    // only on its coordinates, so the split into bands does not change the page.
    Parallel::ForRows(size, size, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < size; ++x) {
                // The sine terms shift the cell lookup by up to 6% of a cell, about 5 pixels at
                // size 1024, which bends the borders. Near the page edge the shifted position can
                // fall outside the page, hence the clamp of cx and cy.
                const float fx = float(x) + 0.06f * cell * std::sin(float(y) / cell * 3.1f);
                const float fy = float(y) + 0.06f * cell * std::sin(float(x) / cell * 2.3f);
                const int cx = std::clamp(int(fx / cell), 0, cells - 1), cy = std::clamp(int(fy / cell), 0, cells - 1);
                const float ex = std::abs(fx - (float(cx) + 0.5f) * cell), ey = std::abs(fy - (float(cy) + 0.5f) * cell);
                // Distance in pixels, in the shifted coordinates, to the nearest side of the cell.
                // It goes negative where the clamp pulled a position back into an outer cell, and
                // such pixels count as border.
                const float edge = 0.5f * cell - std::max(ex, ey);
                const int k = cy * cells + cx;
                p.mask->Row(y)[x] = edge < 2 ? Color32{0, 0, 0, 255} : MaskColorOf(k);
                p.main->Row(y)[x] = {uint8_t(60 + k * 37 % 180), uint8_t(80 + k * 53 % 160), uint8_t(90 + k * 71 % 150), 255};
                // Alpha is full up to an edge distance of 2, about half at 2.5 and zero from 3 on.
                // The opaque part covers the black mask border, and the soft pixel beyond it lies
                // over the region.
                p.line->Row(y)[x] = {0, 0, 0, uint8_t(std::clamp(3.0f - edge, 0.0f, 1.0f) * 255)};
            }
    });
    return pages.emplace(size, std::move(p)).first->second;
}

// ---- Representative painter shaders.

const int MaskTexId = Shader::PropertyToID("_MaskTex");
// Property ids are resolved once during static initialization and shared by the shaders, which
// read them, and the benchmarks, which set them.
const int MaskColorId = Shader::PropertyToID("_MaskColor");
const int MaskColorsId = Shader::PropertyToID("_MaskColors");
const int FocusCenterId = Shader::PropertyToID("_FocusCenter");
const int FocusSizeId = Shader::PropertyToID("_FocusSize");

// Reveal: main texture where the mask matches "_MaskColor" inside a circle
// around "_FocusCenter" whose radius grows with "_FocusSize".
std::shared_ptr<const Shader> RevealShader() {
    return Shader::Create("Bench/Reveal", {{"Reveal", [](const KernelContext& ctx) -> RowFunction {
        const Material& m = ctx.GetMaterial();
        const ColorMatcher matcher(m.GetColor(MaskColorId), 0.01f);
        const Vector4 focus = m.GetVector(FocusCenterId);
        // The factor is just over the square root of 2, the diagonal of the unit square, so a
        // focus size of 1 covers the whole page from any center inside it.
        const float radius = m.GetFloat(FocusSizeId) * 1.4143f;
        const Texture* mask = ctx.GetTexture(MaskTexId);
        // The row function holds the context by reference, so the context must outlive it. The
        // matcher, focus, radius and mask pointer are locals of the outer lambda and are copied.
        return [&ctx, matcher, focus, radius, mask](int y, std::span<Color32> row) {
            const float dy = ctx.V(y) - focus.y;
            // Solves the circle for this row: half2 is the squared half-width of the span it cuts.
            // A negative value means the row misses the circle, and the target row keeps what it
            // had.
            const float half2 = radius * radius - dy * dy;
            if (half2 < 0) return;
            const float half = std::sqrt(half2);
            const int x0 = std::max(0, int((focus.x - half) * float(ctx.Width())));
            // The end is exclusive, so the 1 added after truncation keeps the last, partly covered
            // column. If the span lies off the page, x0 is not below x1 and the loop does nothing.
            const int x1 = std::min(int(row.size()), int((focus.x + half) * float(ctx.Width())) + 1);
            const Color32* mk = ctx.SampleRow(mask, y, 0);
            const Color32* src = ctx.SourceRow(y, 1);
            // The matcher cache is created inside the row call, so rows share no mutable state
            // through it.
            RunMatcher cache;
            auto match = [&matcher](Color32 p) { return matcher.Matches(p); };
            for (int x = x0; x < x1; ++x)
                if (cache(mk[x], match)) row[size_t(x)] = src[x];
        };
    }}});
}

// Any of the colors in "_MaskColors" (16 for the batch, 32 for the highlight).
struct AnyOf {
    // Only the first `count` entries are in use. The test stops at the first match, so a pixel
    // that matches nothing costs `count` comparisons.
    std::array<ColorMatcher, 32> matchers;
    int count = 0;
    bool operator()(Color32 p) const {
        for (int i = 0; i < count; ++i)
            if (matchers[size_t(i)].Matches(p)) return true;
        return false;
    }
};
AnyOf MakeAnyOf(const Material& m) {
    AnyOf any;
    for (const Color& c : m.GetColorArray(MaskColorsId)) {
        // Colors past the 32nd are ignored, since the array has a fixed capacity.
        if (any.count == 32) break;
        any.matchers[size_t(any.count++)] = ColorMatcher(c, 0.01f);
    }
    return any;
}

std::shared_ptr<const Shader> BatchShader() {
    return Shader::Create("Bench/Batch", {{"Batch", [](const KernelContext& ctx) -> RowFunction {
        const Texture* mask = ctx.GetTexture(MaskTexId);
        // The color set is built once, when the row function is made, and then reused for each
        // row. Pixels that match none of the colors are not written, so earlier paint stays.
        return [&ctx, mask, any = MakeAnyOf(ctx.GetMaterial())](int y, std::span<Color32> row) {
            const Color32* mk = ctx.SampleRow(mask, y, 0);
            const Color32* src = ctx.SourceRow(y, 1);
            RunMatcher cache;
            for (size_t x = 0; x < row.size(); ++x)
                if (cache(mk[x], any)) row[x] = src[x];
        };
    }}});
}

// Highlight checkerboard: pass 0 clears, pass 1 marks the regions of "_MaskColors".
std::shared_ptr<const Shader> CheckerboardShader() {
    return Shader::Create("Bench/Checkerboard",
        {{"Clean", [](const KernelContext&) -> RowFunction {
              // Mark writes only matching pixels, so this pass has to run first to remove the
              // marks of an earlier draw.
              return [](int, std::span<Color32> row) { std::fill(row.begin(), row.end(), Color32{}); };
          }},
         {"Mark", [](const KernelContext& ctx) -> RowFunction {
              return [&ctx, any = MakeAnyOf(ctx.GetMaterial())](int y, std::span<Color32> row) {
                  // The mask is the source of the blit here, not a bound texture, so `_MaskTex`
                  // need not be set on this material.
                  const Color32* mk = ctx.SourceRow(y, 0);
                  RunMatcher cache;
                  for (size_t x = 0; x < row.size(); ++x)
                      if (cache(mk[x], any)) row[x] = ((int(x) >> 3) ^ (y >> 3)) & 1 ? Color32{255, 255, 255, 160} : Color32{0, 0, 0, 60};
              };
          }}});
}

using bench::CopySeconds;
using bench::RunAgainstCopy;

// ---- Kernels.

void BM_RevealStep(benchmark::State& state) {
    const int size = int(state.range(0));
    const Page& page = PageOfSize(size);
    RenderTexture color(size, size);
    color.Create();
    Material m(RevealShader());
    m.SetTexture(MaskTexId, page.mask);
    // One region out of 144 is revealed, so nearly all pixels are tested against the mask but few
    // are copied.
    m.SetColor(MaskColorId, page.blobColors[70]);
    m.SetVector(FocusCenterId, {0.5f, 0.5f, 0, 0});
    m.SetFloat(FocusSizeId, 1.0f);  // the whole page: the most work a step can do
    // Reads mask, main and target, writes target.
    RunAgainstCopy(state, size, size, 2.0, [&] { Graphics::Blit(*page.main, color, m); });
}

void BM_Batch16(benchmark::State& state) {
    const int size = int(state.range(0));
    const Page& page = PageOfSize(size);
    RenderTexture color(size, size);
    color.Create();
    Material m(BatchShader());
    m.SetTexture(MaskTexId, page.mask);
    // The end is exclusive: these are the 16 regions 40 to 55.
    std::vector<Color> colors(page.blobColors.begin() + 40, page.blobColors.begin() + 56);
    m.SetColorArray(MaskColorsId, colors);
    // The 2.0 is counted as in the reveal step: mask, source and target read plus target written
    // are four planes, and a copy touches two.
    RunAgainstCopy(state, size, size, 2.0, [&] { Graphics::Blit(*page.main, color, m); });
}

void BM_Highlight(benchmark::State& state) {
    const int size = int(state.range(0));
    const Page& page = PageOfSize(size);
    RenderTexture highlight(size, size);
    highlight.Create();
    Material m(CheckerboardShader());
    // The array always has 32 entries, so a pixel outside the 12 chosen regions goes through the
    // full-length scan.
    std::vector<Color> colors(32, Color::Clear());
    std::copy(page.blobColors.begin(), page.blobColors.begin() + 12, colors.begin());  // a 12-region color
    m.SetColorArray(MaskColorsId, colors);
    // Reads mask, writes target (both passes fused per row).
    RunAgainstCopy(state, size, size, 1.0, [&] { Graphics::Blit(*page.mask, highlight, m); });
}

// ---- Composition: background, color layer, lines.

struct Layers {
    // The painted layer, at page size. Compose only reads it, so repeated calls start from the
    // same state.
    RenderTexture color;
    Material background{BuiltinShaders::Fill()};
    Material over{BuiltinShaders::AlphaBlend()};
    explicit Layers(const Page& page) : color(page.main->Width(), page.main->Height()) {
        // A half-painted page: every other region revealed.
        color.Create();
        for (int y = 0; y < color.Height(); ++y)
            for (int x = 0; x < color.Width(); ++x) {
                // The levels are 8 + 16 * i, so the shift exposes the lowest bit of each i, and a
                // whole region gets one answer. Region 0 has r = 136 and g = 232: the xor is 96,
                // shifted 6, even, so it stays clear. Region 1 has 88 and 40: 112, shifted 7, odd,
                // so it is revealed. Black border pixels give 0 and stay clear.
                const Color32 mk = page.mask->Row(y)[x];
                color.Row(y)[x] = ((mk.r ^ mk.g) >> 4) & 1 ? page.main->Row(y)[x] : Color32{};
            }
        background.SetColor("_Color", Color(1, 1, 1, 1));
    }
    // The order matters: the fill covers the target, replacing the previous frame, then the paint
    // goes over it, and the lines go last so that they stay on top of the paint.
    void Compose(const Page& page, RenderTexture& target) {
        Graphics::Blit(*Texture::White(), target, background);
        Graphics::Blit(color, target, over);
        Graphics::Blit(*page.line, target, over);
    }
};

// pixman, loaded at run time so that the benchmark needs no extra build
// step. The few declarations needed follow pixman's stable C interface.
namespace pixman {
using Fixed = int32_t;
// Left incomplete on purpose of use: images are handled only through pointers that pixman creates
// and releases.
struct Image;
// Has to match pixman's own layout, as do the two structs below. The functions are found by name
// at run time, so the compiler cannot catch a mismatch.
struct Transform {
    Fixed matrix[3][3];
};
struct Color16 {
    uint16_t red, green, blue, alpha;
};
struct Rectangle16 {
    int16_t x, y;
    uint16_t width, height;
};
// Packs bits per pixel, the channel order type, then the bit widths of alpha, red, green and blue,
// the way pixman's format macro does.
constexpr int FormatA8R8G8B8 = (32 << 24) | (2 << 16) | (8 << 12) | (8 << 8) | (8 << 4) | 8;
constexpr int OpSrc = 1, OpOver = 3, FilterBilinear = 4;
// 16.16 fixed point: 1.0 becomes 65536, and a scale of 4 becomes 262144.
constexpr Fixed ToFixed(double d) { return Fixed(d * 65536.0); }
}  // namespace pixman

struct Pixman {
    pixman::Image* (*createBits)(int format, int width, int height, uint32_t* bits, int stride) = nullptr;
    int (*unref)(pixman::Image*) = nullptr;
    void (*composite)(int op, pixman::Image* src, pixman::Image* mask, pixman::Image* dst, int32_t srcX, int32_t srcY, int32_t maskX,
                      int32_t maskY, int32_t dstX, int32_t dstY, int32_t width, int32_t height) = nullptr;
    int (*setTransform)(pixman::Image*, const pixman::Transform*) = nullptr;
    int (*setFilter)(pixman::Image*, int filter, const pixman::Fixed* params, int count) = nullptr;
    int (*fill)(int op, pixman::Image* dst, const pixman::Color16* color, int count, const pixman::Rectangle16* rects) = nullptr;
    // True only when the library and all six functions were found. Callers check it before using
    // any pointer.
    bool ok = false;

    template <typename F>
    static void Load(void* lib, F& fn, const char* name) {
        // F is deduced from the member passed in, so the declared member type decides the call
        // signature. A missing symbol leaves null, which keeps `ok` false.
        fn = reinterpret_cast<F>(dlsym(lib, name));
    }
    Pixman() {
        // The handle is not closed, because the function pointers need the library to stay loaded.
        void* lib = dlopen("libpixman-1.so.0", RTLD_NOW);
        if (!lib) return;
        Load(lib, createBits, "pixman_image_create_bits");
        Load(lib, unref, "pixman_image_unref");
        Load(lib, composite, "pixman_image_composite32");
        Load(lib, setTransform, "pixman_image_set_transform");
        Load(lib, setFilter, "pixman_image_set_filter");
        Load(lib, fill, "pixman_image_fill_rectangles");
        ok = createBits && unref && composite && setTransform && setFilter && fill;
    }
    static const Pixman& Get() {
        // Loaded on the first call and then reused, also when loading failed.
        static const Pixman p;
        return p;
    }
};

// Premultiplied a8r8g8b8 copy of a texture, as pixman composites it.
std::vector<uint32_t> Premultiplied(const Texture& t) {
    std::vector<uint32_t> out(t.Pixels().size());
    for (size_t i = 0; i < out.size(); ++i) {
        const Color32 c = t.Pixels()[i];
        // Adding 127 before the division rounds to the nearest value: 255 at alpha 160 gives 40927
        // / 255 = 160.
        auto pm = [&](uint8_t v) { return uint32_t((v * c.a + 127) / 255); };
        out[i] = (uint32_t(c.a) << 24) | (pm(c.r) << 16) | (pm(c.g) << 8) | pm(c.b);
    }
    return out;
}

// Time of pixman composing background, color and lines into a w x h target,
// in row bands on the same thread pool as our draws: as three full-target
// passes like ours, or `fused`, all three per band while it is in cache.
double PixmanComposeSeconds(const Page& page, Layers& layers, int w, int h, bool fused) {
    const Pixman& px = Pixman::Get();
    const int sw = page.main->Width(), sh = page.main->Height();
    // pixman works directly in the memory it is given, so these vectors and the target must
    // outlive the images made from them. The conversion happens before the timed part.
    auto colorBits = Premultiplied(layers.color), lineBits = Premultiplied(*page.line);
    std::vector<uint32_t> target(size_t(w) * size_t(h));
    pixman::Image* color = px.createBits(pixman::FormatA8R8G8B8, sw, sh, colorBits.data(), sw * 4);
    pixman::Image* line = px.createBits(pixman::FormatA8R8G8B8, sw, sh, lineBits.data(), sw * 4);
    pixman::Image* dst = px.createBits(pixman::FormatA8R8G8B8, w, h, target.data(), w * 4);
    if (w != sw || h != sh) {
        // pixman maps target positions to source positions, so the scale is source over target. A
        // 1024 page shown at 256 x 512 gets 4 across and 2 down. At equal sizes no transform or
        // filter is set.
        const pixman::Transform t{{{pixman::ToFixed(double(sw) / w), 0, 0}, {0, pixman::ToFixed(double(sh) / h), 0}, {0, 0, pixman::ToFixed(1)}}};
        for (pixman::Image* img : {color, line}) {
            px.setTransform(img, &t);
            px.setFilter(img, pixman::FilterBilinear, nullptr, 0);
        }
    }
    const pixman::Color16 white{0xffff, 0xffff, 0xffff, 0xffff};
    auto fill = [&](int y0, int y1) {
        const pixman::Rectangle16 band{0, int16_t(y0), uint16_t(w), uint16_t(y1 - y0)};
        px.fill(pixman::OpSrc, dst, &white, 1, &band);
    };
    // The source y is y0 in target units, since pixman applies the transform afterwards. A band
    // therefore samples the same places as a full-height pass would.
    auto over = [&](pixman::Image* src, int y0, int y1) { px.composite(pixman::OpOver, src, nullptr, dst, 0, y0, 0, 0, 0, y0, w, y1 - y0); };
    double best = 1e9;
    for (int rep = 0; rep < 10; ++rep) {
        const auto t0 = Clock::now();
        if (fused) {
            Parallel::ForRows(w, h, [&](int y0, int y1) {
                fill(y0, y1);
                over(color, y0, y1);
                over(line, y0, y1);
            });
        } else {
            Parallel::ForRows(w, h, fill);
            Parallel::ForRows(w, h, [&](int y0, int y1) { over(color, y0, y1); });
            Parallel::ForRows(w, h, [&](int y0, int y1) { over(line, y0, y1); });
        }
        // Keeps the fastest of 10 runs, which drops slow first runs and interruptions.
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    px.unref(color);
    px.unref(line);
    px.unref(dst);
    return best;
}

// A width or height of 0 means the page's own size. Only the three blits are timed; the counters
// are worked out after the loop.
void Compose(benchmark::State& state, int w, int h) {
    const int size = int(state.range(0));
    const Page& page = PageOfSize(size);
    Layers layers(page);
    RenderTexture target(w > 0 ? w : size, h > 0 ? h : size);
    target.Create();
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        layers.Compose(page, target);
        total += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    // Mean seconds per composition, while the pixman figures are the best of their runs. A ratio
    // above 1 means our composition took longer.
    const double ours = total / double(state.iterations());
    if (Pixman::Get().ok) {
        const double pixman = PixmanComposeSeconds(page, layers, target.Width(), target.Height(), false);
        const double fused = PixmanComposeSeconds(page, layers, target.Width(), target.Height(), true);
        state.counters["pixman_ms"] = pixman * 1e3;
        state.counters["x_pixman"] = ours / pixman;
        state.counters["pixman_fused_ms"] = fused * 1e3;
    }
    // Fill writes 1 plane; each over reads a source and the target and writes the target.
    const double planes = (1 + 3 + 3) / 2.0;
    // A copy reads one plane and writes one, so seven plane accesses equal 3.5 copied planes, or
    // 14,680,064 bytes for a 1024 x 1024 target.
    const double copy = CopySeconds(size_t(planes * target.Width() * target.Height() * 4));
    state.counters["copy_ms"] = copy * 1e3;
    state.counters["x_copy"] = ours / copy;
}

void BM_ComposeFull(benchmark::State& state) { Compose(state, 0, 0); }
void BM_ComposePreview256x512(benchmark::State& state) { Compose(state, 256, 512); }

// ---- PNG of a preview picture, and the tap lookup.

Texture2D PreviewPicture(int size) {
    const Page& page = PageOfSize(size);
    Layers layers(page);
    RenderTexture target(256, 512);
    layers.Compose(page, target);
    return Graphics::ReadPixels(target);
}

void BM_PngEncodePreview(benchmark::State& state) {
    // The picture is made once, outside the loop, so only the encoding is timed. The size counter
    // comes from the last iteration, which encodes the same picture as the others.
    const Texture2D preview = PreviewPicture(int(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) bytes = Png::Encode(preview).size();
    state.counters["png_kb"] = double(bytes) / 1024.0;
}

void BM_PngDecodePreview(benchmark::State& state) {
    // Encoded once up front, so the loop times decoding alone.
    const auto png = Png::Encode(PreviewPicture(int(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(Png::Decode(png).Width());
}

// A tap: bilinear sample of the mask, then the first blob color within the
// tolerance, scanning in blob order as the progress tracker does.
void BM_TapLookup(benchmark::State& state) {
    const Page& page = PageOfSize(int(state.range(0)));
    const Texture2D& mask = *page.mask;
    int i = 0, found = 0;
    for (auto _ : state) {
        // Taps stay between 0.05 and 0.95 on both axes. 97 and 89 share no factor, so the pair of
        // positions repeats only after 8633 taps.
        const float u = 0.05f + 0.9f * float(i % 97) / 97.0f, v = 0.05f + 0.9f * float(i % 89) / 89.0f;
        ++i;
        const Color tapped = mask.GetPixelBilinear(u, v);
        for (size_t k = 0; k < page.blobColors.size(); ++k) {
            const Color d = tapped - page.blobColors[k];
            // Compares squared distance, so 0.0001 is a tolerance of 0.01. Neighboring levels are
            // 16 / 255 apart, about 0.0039 squared, so a tap inside a region finds only its own
            // color. A tap on a black border matches none and scans all 144.
            if (d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 0.0001f) {
                // The 1 added makes a hit on region 0 change the sum too.
                found += int(k) + 1;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}

void BM_CopyBaseline(benchmark::State& state) {
    const int size = int(state.range(0));
    const size_t bytes = size_t(size) * size * 4;
    std::vector<uint8_t> a(bytes, 1), b(bytes);
    for (auto _ : state) {
        Parallel::ForRows(size, size, [&](int y0, int y1) {
            // Each band copies its own rows, at the same byte offset in both buffers, so bands do
            // not overlap.
            std::memcpy(b.data() + size_t(y0) * size * 4, a.data() + size_t(y0) * size * 4, size_t(y1 - y0) * size * 4);
        });
        benchmark::DoNotOptimize(b.data());
    }
    // Counts bytes read plus bytes written: 8,388,608 per iteration at size 1024.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes) * 2);
}

}  // namespace

// Wall-clock time is used because the work is spread over a thread pool, and the calling thread's
// CPU time would leave out the other threads.
BENCHMARK(BM_CopyBaseline)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RevealStep)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Batch16)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Highlight)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComposePreview256x512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComposeFull)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();
// One page size is enough here, since the preview is 256 x 512 for any page.
BENCHMARK(BM_PngEncodePreview)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PngDecodePreview)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TapLookup)->Arg(1024)->Arg(2048);

BENCHMARK_MAIN();
