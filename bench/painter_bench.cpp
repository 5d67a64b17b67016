// The coloring painter's real paths on a shipped page at 1024 and 2048 pixels
// square: one reveal step, a batch of 16 regions, a highlight, compositions
// (a 256 x 512 preview and full size), PNG of a preview and the tap lookup.
// Each kernel figure stands beside a parallel copy of the same number of bytes
// timed in the same run (counter "x_copy" = ours / copy: the memory-bandwidth
// bound); compositions also beside pixman compositing the same layers
// ("x_pixman"), when the program is built with pixman.
#include <benchmark/benchmark.h>

#include "CopyBaseline.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Parallel.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/RenderTexture.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/engine/CanvasAnimation.h"
#include "game/coloring/engine/PageData.h"
#include "game/coloring/engine/Painter.h"
#include "game/coloring/engine/Utility.h"

#if __has_include(<pixman.h>)
#include <pixman.h>
#define PAINTER_BENCH_PIXMAN 1
#endif

using namespace game::coloring;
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

// A shipped page, scaled to `size` (the mask by nearest pixel, so its colors stay exact).
std::shared_ptr<const PageData> PageOfSize(int size) {
    static std::map<int, std::shared_ptr<const PageData>> pages;
    if (auto it = pages.find(size); it != pages.end()) return it->second;
    auto shipped = PageData::Load(engine::Content::Root() / "pages" / "mandala-bloom" / "page.json");
    auto page = std::make_shared<PageData>(*shipped);
    if (shipped->MainTexture()->Width() != size) {
        auto scaled = [size](const std::shared_ptr<Texture2D>& t) {
            auto out = std::make_shared<Texture2D>(size, size);
            engine::gfx::Graphics::ConvertTexture(*t, *out);
            out->SetFilterMode(t->GetFilterMode());
            return out;
        };
        page->m_mainTexture = scaled(shipped->MainTexture());
        page->m_maskTexture = scaled(shipped->MaskTexture());
        page->m_lineTexture = scaled(shipped->LineTexture());
    }
    return pages[size] = page;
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

using bench::CopySeconds;
using bench::RunAgainstCopy;

// ---- Painting ----------------------------------------------------------------------------

// One reveal step of the largest region at full size (the most a step draws):
// PaintBlob and FinishAnimation, which draws once at progress 1.
void BM_RevealStep(benchmark::State& state) {
    TheWorld();
    const int size = int(state.range(0));
    const auto page = PageOfSize(size);
    const auto canvas = HalfPaintedCanvas(page, CanvasLayers::PlaySetup);
    const Blob& blob = LargestBlob(*page);
    // Reads mask, main and the target, writes the target.
    RunAgainstCopy(state, size, size, 2.0, [&] {
        ThePainter().FinishAnimation(ThePainter().PaintBlob(*canvas, blob.MaskColor(), blob.CenterPosition(), 0.5f));
    });
}

void BM_RevealAllStep(benchmark::State& state) {
    TheWorld();
    const int size = int(state.range(0));
    const auto canvas = HalfPaintedCanvas(PageOfSize(size), CanvasLayers::PlaySetup);
    // Reads main, writes the target.
    RunAgainstCopy(state, size, size, 1.0,
                   [&] { ThePainter().FinishAnimation(ThePainter().PaintAllBlobs(*canvas, {0.5f, 0.5f}, 0.5f)); });
}

void BM_Batch16(benchmark::State& state) {
    TheWorld();
    const int size = int(state.range(0));
    const auto page = PageOfSize(size);
    const auto canvas = HalfPaintedCanvas(page, CanvasLayers::PlaySetup);
    auto all = page->AllBlobColors();
    std::vector<engine::Color> colors(all.begin() + 8, all.begin() + 24);
    RunAgainstCopy(state, size, size, 2.0, [&] { ThePainter().PaintBatch(*canvas, colors); });
}

// The cross-fading highlight of the page's biggest color, run to its end:
// the checkerboard reads the mask and writes the highlight texture.
void BM_Highlight(benchmark::State& state) {
    TheWorld();
    const int size = int(state.range(0));
    const auto page = PageOfSize(size);
    const auto canvas = HalfPaintedCanvas(page, CanvasLayers::PlaySetup);
    const auto colors = BiggestGroup(*page).BlobColors();
    ThePainter().HighlightBlob(*canvas, colors, 0.3f);  // the instant first one
    state.counters["regions"] = double(colors.size());
    RunAgainstCopy(state, size, size, 1.0,
                   [&] { ThePainter().FinishAnimation(ThePainter().HighlightBlob(*canvas, colors, 0.3f)); });
}

// ---- Composition: background, color layer, lines (the album preview's layers).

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

// pixman composing the same layers into a w x h target, in row bands on the
// same thread pool as our draws; best of a few runs.
double PixmanComposeSeconds(const engine::gfx::Texture& colorLayer, const engine::gfx::Texture& lineLayer, int w, int h) {
    const int sw = colorLayer.Width(), sh = colorLayer.Height();
    auto colorBits = Premultiplied(colorLayer), lineBits = Premultiplied(lineLayer);
    std::vector<uint32_t> target(size_t(w) * size_t(h));
    pixman_image_t* color = pixman_image_create_bits(PIXMAN_a8r8g8b8, sw, sh, colorBits.data(), sw * 4);
    pixman_image_t* line = pixman_image_create_bits(PIXMAN_a8r8g8b8, sw, sh, lineBits.data(), sw * 4);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, target.data(), w * 4);
    if (w != sw || h != sh) {
        pixman_transform_t t;
        pixman_transform_init_scale(&t, pixman_double_to_fixed(double(sw) / w), pixman_double_to_fixed(double(sh) / h));
        for (pixman_image_t* img : {color, line}) {
            pixman_image_set_transform(img, &t);
            pixman_image_set_filter(img, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        }
    }
    const pixman_color_t white{0xffff, 0xffff, 0xffff, 0xffff};
    double best = 1e9;
    for (int rep = 0; rep < 10; ++rep) {
        const auto t0 = Clock::now();
        engine::gfx::Parallel::ForRows(w, h, [&](int y0, int y1) {
            const pixman_rectangle16_t band{0, int16_t(y0), uint16_t(w), uint16_t(y1 - y0)};
            pixman_image_fill_rectangles(PIXMAN_OP_SRC, dst, &white, 1, &band);
            pixman_image_composite32(PIXMAN_OP_OVER, color, nullptr, dst, 0, y0, 0, 0, 0, y0, w, y1 - y0);
            pixman_image_composite32(PIXMAN_OP_OVER, line, nullptr, dst, 0, y0, 0, 0, 0, y0, w, y1 - y0);
        });
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    pixman_image_unref(color);
    pixman_image_unref(line);
    pixman_image_unref(dst);
    return best;
}
#endif

void Compose(benchmark::State& state, int w, int h) {
    TheWorld();
    const int size = int(state.range(0));
    const auto page = PageOfSize(size);
    const auto canvas = HalfPaintedCanvas(page, CanvasLayers::PreviewSetup);
    const Vector2Int target{w > 0 ? w : size, h > 0 ? h : size};
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(ThePainter().Render(*canvas, target, canvas->Layers()).get());
        total += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    const double ours = total / double(state.iterations());
#ifdef PAINTER_BENCH_PIXMAN
    const double pixman = PixmanComposeSeconds(*canvas->ColorTexture(), *page->LineTexture(), target.x, target.y);
    state.counters["pixman_ms"] = pixman * 1e3;
    state.counters["x_pixman"] = ours / pixman;
#endif
    // The fill writes one plane; each layer reads a source and the target and writes the target.
    const double copy = CopySeconds(size_t((1 + 3 + 3) / 2.0 * target.x * target.y * 4));
    state.counters["copy_ms"] = copy * 1e3;
    state.counters["x_copy"] = ours / copy;
}

void BM_ComposePreview256x512(benchmark::State& state) { Compose(state, 256, 512); }
void BM_ComposeFull(benchmark::State& state) { Compose(state, 0, 0); }

// ---- PNG of a preview, and the tap lookup.

Texture2D PreviewPicture(int size) {
    TheWorld();
    const auto canvas = HalfPaintedCanvas(PageOfSize(size), CanvasLayers::PreviewSetup);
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
    const auto page = PageOfSize(int(state.range(0)));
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

BENCHMARK(BM_RevealStep)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RevealAllStep)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Batch16)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Highlight)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComposePreview256x512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComposeFull)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PngEncodePreview)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PngDecodePreview)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TapLookup)->Arg(1024)->Arg(2048);

BENCHMARK_MAIN();
