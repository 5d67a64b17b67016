// The coloring painter's real paths on a shipped page at 1024 and 2048 pixels
// square: reveal steps (the largest region and a small one), a batch of 16
// regions, a highlight, compositions (preview and play layers, idle), one whole
// coloring frame, PNG of a preview and the tap lookup. Each pixel figure
// stands beside a read-2-write-1 pass over page-aligned planes timed in the
// same iterations (Baseline.h); the preview composition also beside pixman
// compositing the same layers. --threads=N (or GAME_THREADS) limits the pool.
#include <benchmark/benchmark.h>

#include "Baseline.h"
#include "ShippedPage.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Parallel.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/RenderTexture.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/engine/CanvasAnimation.h"
#include "game/coloring/engine/HighlightSpans.h"
#include "game/coloring/engine/MaskRegions.h"
#include "game/coloring/engine/PageData.h"
#include "game/coloring/engine/PainterKernels.h"
#include "game/coloring/engine/Painter.h"
#include "game/coloring/engine/Utility.h"

#if __has_include(<pixman.h>)
#include <pixman.h>
#define PAINTER_BENCH_PIXMAN 1
#endif

using namespace game::coloring;
using bench::ShippedPageOfSize;
using engine::gfx::Color32;
using engine::gfx::Texture2D;

namespace {

using Clock = std::chrono::steady_clock;

// Brushes read game time: one world for the whole program.
engine::World& TheWorld() {
    static engine::World world;
    return world;
}

Painter& ThePainter() {
    static Painter painter(PainterShaders::Default());
    return painter;
}


// The largest region of the page and a color whose regions lie all over it.
const Blob& LargestBlob(const PageData& page) {
    const Blob* best = &page.Palette()[0].Blobs()[0];
    for (const auto& g : page.Palette())
        for (const auto& b : g.Blobs())
            if (b.AreaSize() > best->AreaSize()) best = &b;
    return *best;
}
const BlobGroup& BiggestGroup(const PageData& page) {
    const BlobGroup* best = &page.Palette()[0];
    for (const auto& g : page.Palette())
        if (g.Blobs().size() > best->Blobs().size()) best = &g;
    return *best;
}

// A play canvas with every other region painted.
std::shared_ptr<Canvas> HalfPaintedCanvas(const std::shared_ptr<const PageData>& page, CanvasLayers layers) {
    CreateCanvasParameters parameters(page, layers);
    parameters.BackgroundColor = engine::Color(1, 1, 1, 1);
    auto canvas = ThePainter().CreateCanvas(parameters);
    auto all = page->AllBlobColors();
    std::vector<engine::Color> half;
    for (size_t i = 0; i < all.size(); i += 2) half.push_back(all[i]);
    ThePainter().PaintBatch(*canvas, half);
    return canvas;
}

using bench::Extra;
using bench::RunBeside;

// Pixels of each mask color, to find regions by their size on the page.
std::map<uint32_t, int> PixelCounts(const Texture2D& mask) {
    std::map<uint32_t, int> counts;
    for (const Color32 p : mask.Pixels()) ++counts[p.Packed()];
    return counts;
}
// The region whose pixel count is closest to `area`.
const Blob& BlobOfArea(const PageData& page, double area) {
    const auto counts = PixelCounts(*page.MaskTexture());
    const Blob* best = nullptr;
    double bestError = 1e30;
    for (const auto& g : page.Palette())
        for (const auto& b : g.Blobs()) {
            const auto it = counts.find(Color32::FromColor(b.MaskColor()).Packed());
            const double error = std::abs((it == counts.end() ? 0.0 : double(it->second)) - area);
            if (error < bestError) bestError = error, best = &b;
        }
    return *best;
}

// A cross-fade half way between two highlights, the costliest play frame.
void HalfFadedHighlight(Canvas& canvas, const PageData& page) {
    const auto colors = BiggestGroup(page).BlobColors();
    ThePainter().HighlightBlob(canvas, colors, 0.3f);
    ThePainter().FinishAnimation(ThePainter().HighlightBlob(canvas, page.Palette()[0].BlobColors(), 0.3f));
    canvas.HighlightAnimation()->Material()->SetFloat("_Blend", 0.5f);
}

// ---- Painting ----------------------------------------------------------------------------

// One reveal step at progress 1 (the most a step draws) of a region of about
// `area` pixels at 2048 (0: the page's largest region).
void RevealStep(benchmark::State& state, double area2048) {
    TheWorld();
    const int size = int(state.range(0));
    const auto page = ShippedPageOfSize(size);
    const auto canvas = HalfPaintedCanvas(page, CanvasLayers::PlaySetup);
    const double scale = double(size) / 2048.0;
    const Blob& blob = area2048 > 0 ? BlobOfArea(*page, area2048 * scale * scale) : LargestBlob(*page);
    RunBeside(state, size, size, [&] {
        ThePainter().FinishAnimation(ThePainter().PaintBlob(*canvas, blob.MaskColor(), blob.CenterPosition(), 0.5f));
    });
}
void BM_RevealStepLargest(benchmark::State& state) { RevealStep(state, 0); }
void BM_RevealStepSmall(benchmark::State& state) { RevealStep(state, 74.0 * 72.0); }

void BM_RevealAllStep(benchmark::State& state) {
    TheWorld();
    const int size = int(state.range(0));
    const auto canvas = HalfPaintedCanvas(ShippedPageOfSize(size), CanvasLayers::PlaySetup);
    RunBeside(state, size, size,
              [&] { ThePainter().FinishAnimation(ThePainter().PaintAllBlobs(*canvas, {0.5f, 0.5f}, 0.5f)); });
}

void BM_Batch16(benchmark::State& state) {
    TheWorld();
    const int size = int(state.range(0));
    const auto page = ShippedPageOfSize(size);
    const auto canvas = HalfPaintedCanvas(page, CanvasLayers::PlaySetup);
    auto all = page->AllBlobColors();
    std::vector<engine::Color> colors(all.begin() + 8, all.begin() + 24);
    RunBeside(state, size, size, [&] { ThePainter().PaintBatch(*canvas, colors); });
}

// The cross-fading highlight of the page's biggest color, run to its end:
// the checkerboard reads the mask and writes the highlight texture.
void BM_Highlight(benchmark::State& state) {
    TheWorld();
    const int size = int(state.range(0));
    const auto page = ShippedPageOfSize(size);
    const auto canvas = HalfPaintedCanvas(page, CanvasLayers::PlaySetup);
    const auto colors = BiggestGroup(*page).BlobColors();
    ThePainter().HighlightBlob(*canvas, colors, 0.3f);  // the instant first one
    state.counters["regions"] = double(colors.size());
    RunBeside(state, size, size, [&] { ThePainter().FinishAnimation(ThePainter().HighlightBlob(*canvas, colors, 0.3f)); });
}

// Where each mask color lies: worked out once per canvas and page, before
// the first reveal, batch or highlight. Reads the mask once.
void BM_MaskRegions(benchmark::State& state) {
    const int size = int(state.range(0));
    const auto page = ShippedPageOfSize(size);
    RunBeside(state, size, size, [&] {
        benchmark::DoNotOptimize(MaskRegions::Build(page->MaskTexture().get(), size, size).Entries().size());
    });
}

// ---- Composition -------------------------------------------------------------------------

#ifdef PAINTER_BENCH_PIXMAN
std::vector<uint32_t> Premultiplied(const engine::gfx::Texture& t) {
    std::vector<uint32_t> out(t.Pixels().size());
    for (size_t i = 0; i < out.size(); ++i) {
        const Color32 c = t.Pixels()[i];
        auto pm = [&](uint8_t v) { return uint32_t((v * c.a + 127) / 255); };
        out[i] = (uint32_t(c.a) << 24) | (pm(c.r) << 16) | (pm(c.g) << 8) | pm(c.b);
    }
    return out;
}

// pixman composing the preview's layers (white, color, lines) into a w x h
// target, in row bands on the same thread pool as our draws.
class PixmanCompose {
public:
    PixmanCompose(const engine::gfx::Texture& colorLayer, const engine::gfx::Texture& lineLayer, int w, int h)
        : w_(w), h_(h), colorBits_(Premultiplied(colorLayer)), lineBits_(Premultiplied(lineLayer)),
          target_(size_t(w) * size_t(h)) {
        const int sw = colorLayer.Width(), sh = colorLayer.Height();
        color_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, sw, sh, colorBits_.data(), sw * 4);
        line_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, sw, sh, lineBits_.data(), sw * 4);
        dst_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, target_.data(), w * 4);
        if (w != sw || h != sh) {
            pixman_transform_t t;
            pixman_transform_init_scale(&t, pixman_double_to_fixed(double(sw) / w), pixman_double_to_fixed(double(sh) / h));
            for (pixman_image_t* img : {color_, line_}) {
                pixman_image_set_transform(img, &t);
                pixman_image_set_filter(img, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            }
        }
    }
    ~PixmanCompose() {
        pixman_image_unref(color_);
        pixman_image_unref(line_);
        pixman_image_unref(dst_);
    }
    PixmanCompose(const PixmanCompose&) = delete;
    PixmanCompose& operator=(const PixmanCompose&) = delete;

    void Run() {
        const pixman_color_t white{0xffff, 0xffff, 0xffff, 0xffff};
        engine::gfx::Parallel::ForRows(w_, h_, [&](int y0, int y1) {
            const pixman_rectangle16_t band{0, int16_t(y0), uint16_t(w_), uint16_t(y1 - y0)};
            pixman_image_fill_rectangles(PIXMAN_OP_SRC, dst_, &white, 1, &band);
            pixman_image_composite32(PIXMAN_OP_OVER, color_, nullptr, dst_, 0, y0, 0, 0, 0, y0, w_, y1 - y0);
            pixman_image_composite32(PIXMAN_OP_OVER, line_, nullptr, dst_, 0, y0, 0, 0, 0, y0, w_, y1 - y0);
        });
        benchmark::DoNotOptimize(target_.data());
    }

private:
    int w_, h_;
    std::vector<uint32_t> colorBits_, lineBits_, target_;
    pixman_image_t* color_ = nullptr;
    pixman_image_t* line_ = nullptr;
    pixman_image_t* dst_ = nullptr;
};
#endif

// The share of the canvas that either highlight marks.
double MarkedPart(const Canvas& canvas) {
    const auto& now = canvas.HighlightMarks();
    const auto& before = canvas.PrevHighlightMarks();
    double marked = 0;
    for (int y = 0; y < canvas.Size().y; ++y)
        HighlightSpans::ForEachSegment(before.Row(y), now.Row(y),
                                       [&](uint32_t x0, uint32_t x1, bool, bool) { marked += double(x1 - x0); });
    return marked / (double(canvas.Size().x) * double(canvas.Size().y));
}

// Every iteration composes afresh: the layers' versions are bumped so that a
// painter that skips unchanged rows still does the whole picture.
void Compose(benchmark::State& state, CanvasLayers layers, int w, int h) {
    TheWorld();
    const int size = int(state.range(0));
    const auto page = ShippedPageOfSize(size);
    const auto canvas = HalfPaintedCanvas(page, layers);
    if (HasFlag(layers, CanvasLayers::HintHighlight)) HalfFadedHighlight(*canvas, *page);
    const Vector2Int target{w > 0 ? w : size, h > 0 ? h : size};
    std::vector<Extra> extras;
#ifdef PAINTER_BENCH_PIXMAN
    auto pixman = std::make_shared<PixmanCompose>(*canvas->ColorTexture(), *page->LineTexture(), target.x, target.y);
    if (layers == CanvasLayers::PreviewSetup) extras.push_back({"pixman", [pixman] { pixman->Run(); }});
#endif
    // The play layers read a third plane, the page's art, where the
    // highlights mark the page: their own bytes are read 2 + that part, write 1.
    if (HasFlag(layers, CanvasLayers::TutorialHighlight)) {
        const double part = MarkedPart(*canvas);
        state.counters["marked"] = part;
        auto own = std::make_shared<bench::Planes>(target.x, target.y);
        extras.push_back({"own", [own, part] { own->ReadTwoAndPartWriteOne(part); }});
    }
    RunBeside(
        state, target.x, target.y,
        [&] {
            canvas->IncrementVersion();
            benchmark::DoNotOptimize(ThePainter().Render(*canvas, target, canvas->Layers()).get());
        },
        extras);
}

void BM_ComposePreview256x512(benchmark::State& state) { Compose(state, CanvasLayers::PreviewSetup, 256, 512); }
void BM_ComposePreview(benchmark::State& state) { Compose(state, CanvasLayers::PreviewSetup, 0, 0); }
void BM_ComposePlay(benchmark::State& state) { Compose(state, CanvasLayers::PlaySetup, 0, 0); }
// The play layers but the tutorial highlight, the one layer that reads the
// page's art: what that layer costs is the difference.
void BM_ComposePlayNoTutorial(benchmark::State& state) {
    Compose(state, CanvasLayers::PlaySetup & ~CanvasLayers::TutorialHighlight, 0, 0);
}

// One coloring frame as the game runs it: game time advances a frame, a
// reveal of a mid-sized region and a highlight cross-fade (both half a second,
// started again when they end) take a step each, and the play layers are
// composed. Medians: the frame that starts a new highlight composes the whole
// page (that cost is BM_ComposePlay).
void BM_ColoringFrame(benchmark::State& state) {
    auto& world = TheWorld();
    const int size = int(state.range(0));
    const auto page = ShippedPageOfSize(size);
    const auto canvas = HalfPaintedCanvas(page, CanvasLayers::PlaySetup);
    const auto& palette = page->Palette();
    ThePainter().HighlightBlob(*canvas, palette[0].BlobColors(), 0.5f);
    const double scale = double(size) / 2048.0;
    const Blob& blob = BlobOfArea(*page, 200.0 * 200.0 * scale * scale);
    std::shared_ptr<CanvasAnimation> reveal, fade;
    size_t group = 0;
    RunBeside(state, size, size, [&] {
        world.Tick();
        if (!reveal || reveal->IsFinished()) {
            reveal = ThePainter().PaintBlob(*canvas, blob.MaskColor(), blob.CenterPosition(), 0.5f);
        }
        reveal->MoveNext();
        if (!fade || fade->IsFinished())
            fade = ThePainter().HighlightBlob(*canvas, palette[++group % palette.size()].BlobColors(), 0.5f);
        fade->MoveNext();
        benchmark::DoNotOptimize(ThePainter().Render(*canvas, canvas->Size(), canvas->Layers()).get());
    });
}

// An idle play frame: nothing changed since the last composition.
void BM_ComposePlayIdle(benchmark::State& state) {
    TheWorld();
    const int size = int(state.range(0));
    const auto page = ShippedPageOfSize(size);
    const auto canvas = HalfPaintedCanvas(page, CanvasLayers::PlaySetup);
    ThePainter().Render(*canvas, canvas->Size(), canvas->Layers());
    RunBeside(state, size, size,
              [&] { benchmark::DoNotOptimize(ThePainter().Render(*canvas, canvas->Size(), canvas->Layers()).get()); });
}

// The highlight and tutorial row kernel alone over one cached row of 2048
// marked pixels (half way through a fade, opaque target): its compute cost.
void BM_HighlightRowKernel(benchmark::State& state) {
    const size_t n = 2048;
    std::vector<Color32> tone(n), art(n), row(n);
    PainterKernels::CheckerRow(tone.data(), 0, n, 0, int(n), int(n));
    for (size_t x = 0; x < n; ++x) art[x] = {uint8_t(x), uint8_t(x * 3), uint8_t(x * 7), 255};
    const std::vector<Color32> zero(n);
    for (auto _ : state) {
        std::fill(row.begin(), row.end(), Color32{250, 250, 250, 255});
        PainterKernels::HighlightAndTutorialRow(zero.data(), tone.data(), art.data(), 128, HighlightLook{}, row.data(), n);
        benchmark::DoNotOptimize(row.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(n));
}
BENCHMARK(BM_HighlightRowKernel);

// The same row drawn as the composition draws a stretch of the marks: one
// weight over the checker tones (compare with BM_HighlightRowKernel).
void BM_MarkedStretchKernel(benchmark::State& state) {
    const size_t n = 2048;
    std::vector<Color32> tone(n), art(n), row(n);
    PainterKernels::CheckerRow(tone.data(), 0, n, 0, int(n), int(n));
    for (size_t x = 0; x < n; ++x) art[x] = {uint8_t(x), uint8_t(x * 3), uint8_t(x * 7), 255};
    for (auto _ : state) {
        std::fill(row.begin(), row.end(), Color32{250, 250, 250, 255});
        PainterKernels::MarkedStretchRow(tone.data(), art.data(), 128, true, true, row.data(), n);
        benchmark::DoNotOptimize(row.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(n));
}
BENCHMARK(BM_MarkedStretchKernel);

// A whole marked row of the play composition over one cached row: stretches
// of every kind of mark over half the row, the color and line layers with
// clear, opaque and part-covered runs. Its compute cost (compare with the
// composition's time per row).
void BM_MarkedLayersKernel(benchmark::State& state) {
    const size_t n = 2048;
    std::vector<Color32> tone(n), art(n), color(n), lines(n), row(n);
    std::vector<uint8_t> marks(n);
    PainterKernels::CheckerRow(tone.data(), 0, n, 0, int(n), int(n));
    for (size_t x = 0; x < n; ++x) {
        art[x] = {uint8_t(x), uint8_t(x * 3), uint8_t(x * 7), 255};
        marks[x] = uint8_t((x / 64) % 2 ? (x / 128) % 3 + 1 : 0);
        color[x] = {200, 100, 50, uint8_t(x % 160 < 64 ? 0 : x % 160 < 150 ? 255 : 128)};
        lines[x] = {20, 20, 20, uint8_t(x % 96 < 80 ? 0 : x % 96 < 88 ? 160 : 255)};
    }
    const std::array<const Color32*, 2> layers{color.data(), lines.data()};
    const PainterKernels::MarkedColors colors(Color32{255, 255, 255, 255}, 128, true);
    for (auto _ : state) {
        PainterKernels::MarkedLayersRow(colors, marks.data(), tone.data(), art.data(), true, layers, row.data(), n);
        benchmark::DoNotOptimize(row.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(n));
}
BENCHMARK(BM_MarkedLayersKernel);

// ---- PNG of a preview, and the tap lookup.

Texture2D PreviewPicture(int size) {
    TheWorld();
    const auto canvas = HalfPaintedCanvas(ShippedPageOfSize(size), CanvasLayers::PreviewSetup);
    Texture2D preview(256, 512);
    ThePainter().Render(*canvas, preview);
    return preview;
}

void BM_PngEncodePreview(benchmark::State& state) {
    const Texture2D preview = PreviewPicture(int(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) bytes = engine::gfx::Png::Encode(preview).size();
    state.counters["png_kb"] = double(bytes) / 1024.0;
}

void BM_PngDecodePreview(benchmark::State& state) {
    const auto png = engine::gfx::Png::Encode(PreviewPicture(int(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(engine::gfx::Png::Decode(png).Width());
}

// A tap: the mask read on the CPU at the tap's normalised coordinates, then the
// first blob color within the tolerance in canonical order.
void BM_TapLookup(benchmark::State& state) {
    const auto page = ShippedPageOfSize(int(state.range(0)));
    const Texture2D& mask = *page->MaskTexture();
    const auto colors = page->AllBlobColors();
    int i = 0, found = 0;
    for (auto _ : state) {
        const float u = 0.05f + 0.9f * float(i % 97) / 97.0f, v = 0.05f + 0.9f * float(i % 89) / 89.0f;
        ++i;
        const engine::Color tapped = mask.GetPixelBilinear(u, v);
        for (size_t k = 0; k < colors.size(); ++k)
            if (Utility::Compare(tapped, colors[k])) {
                found += int(k) + 1;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
    state.counters["blobs"] = double(colors.size());
}

}  // namespace

#define PIXEL_BENCH(name) BENCHMARK(name)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime()
PIXEL_BENCH(BM_RevealStepLargest);
PIXEL_BENCH(BM_RevealStepSmall);
PIXEL_BENCH(BM_RevealAllStep);
PIXEL_BENCH(BM_Batch16);
PIXEL_BENCH(BM_Highlight);
PIXEL_BENCH(BM_MaskRegions);
PIXEL_BENCH(BM_ComposePreview256x512);
PIXEL_BENCH(BM_ComposePreview);
PIXEL_BENCH(BM_ComposePlay);
PIXEL_BENCH(BM_ComposePlayNoTutorial);
PIXEL_BENCH(BM_ComposePlayIdle);
PIXEL_BENCH(BM_ColoringFrame);
BENCHMARK(BM_PngEncodePreview)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PngDecodePreview)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TapLookup)->Arg(1024)->Arg(2048);

BENCH_MAIN_WITH_THREADS();
