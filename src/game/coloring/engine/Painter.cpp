#include "game/coloring/engine/Painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/gfx/Graphics.h"
#include "engine/gfx/KernelContext.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Parallel.h"
#include "engine/gfx/RowBlend.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Shader.h"
#include "game/coloring/engine/BaseBrush.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/engine/CanvasAnimation.h"
#include "game/coloring/engine/PainterKernels.h"
#include "game/coloring/engine/PixelRuns.h"

namespace game::coloring {

namespace {
const int ColorId = engine::gfx::Shader::PropertyToID("_Color");
const int ColorTexId = engine::gfx::Shader::PropertyToID("_ColorTex");
const int PrevTexId = engine::gfx::Shader::PropertyToID("_PrevTex");
const int BlendId = engine::gfx::Shader::PropertyToID("_Blend");
const int CurTexId = engine::gfx::Shader::PropertyToID("_CurTex");
using engine::gfx::Color32;

std::shared_ptr<engine::gfx::Material> MakeMaterial(const std::shared_ptr<const engine::gfx::Shader>& shader) {
    return std::make_shared<engine::gfx::Material>(shader);
}

// How many rows ahead the one-pass composition asks for a row's runs.
constexpr int SpanPrefetchRows = 4;
// The first two cache lines of a row's runs (16 runs; rows seldom have more).
void PrefetchRuns(std::span<const HighlightSpans::Run> runs) {
    const auto* bytes = reinterpret_cast<const char*>(runs.data());
    for (size_t at = 0; at < std::min<size_t>(runs.size_bytes(), 128); at += 64) __builtin_prefetch(bytes + at, 0, 3);
}

// Clears the force-finish flag however the finishing ends.
struct ForceFinishScope {
    ForceFinishScope() { BaseBrush::ForceFinish = true; }
    ~ForceFinishScope() { BaseBrush::ForceFinish = false; }
    ForceFinishScope(const ForceFinishScope&) = delete;
    ForceFinishScope& operator=(const ForceFinishScope&) = delete;
};
}  // namespace

Painter::Painter(PainterShaders shaders)
    : shaders_(std::move(shaders)),
      animatedBrush_(shaders_.AnimatedShader),
      animatedAllBrush_(shaders_.AnimatedAllShader),
      highlightBrush_(shaders_.HighlightMixShader, shaders_.HighlightCheckerboardShader),
      batchBrush_(shaders_.BatchShader),
      backgroundMaterial_(MakeMaterial(shaders_.BackgroundShader)),
      lineMaterial_(MakeMaterial(shaders_.LineShader)),
      colorMaterial_(MakeMaterial(shaders_.ColorShader)),
      maskMaterial_(MakeMaterial(shaders_.MaskShader)),
      tutorialMaterial_(MakeMaterial(shaders_.TutorialShader)) {}

std::shared_ptr<Canvas> Painter::CreateCanvas(const CreateCanvasParameters& parameters) {
    auto canvas = std::make_shared<Canvas>(parameters.Origin, parameters.Width, parameters.Height, parameters.Layers);
    if (parameters.BackgroundColor) canvas->SetBackgroundColor(*parameters.BackgroundColor);
    ErasePaint(*canvas);
    return canvas;
}

const std::shared_ptr<engine::gfx::RenderTexture>& Painter::GetRenderTexture(Vector2Int size) {
    auto& texture = renderTextures_[size];
    if (!texture) texture = Canvas::CreateRenderTexture(size.x, size.y);
    return texture;
}

void Painter::Render(Canvas& canvas, engine::gfx::Texture2D& output) { Render(canvas, output, canvas.Layers()); }

void Painter::Render(Canvas& canvas, engine::gfx::Texture2D& output, CanvasLayers layers) {
    const std::shared_ptr<engine::gfx::RenderTexture> picture = Render(canvas, canvas.Size(), layers);
    if (engine::gfx::SystemInfo::CanCopyRenderTextureToTexture()) {
        if (picture->Width() == output.Width() && picture->Height() == output.Height())
            engine::gfx::Graphics::CopyTexture(*picture, output);
        else
            engine::gfx::Graphics::ConvertTexture(*picture, output);
        return;
    }
    engine::gfx::RenderTexture* previous = engine::gfx::RenderTexture::Active();
    engine::gfx::RenderTexture::SetActive(picture.get());
    output.ReadPixels({0, 0, picture->Width(), picture->Height()}, 0, 0);
    output.Apply();
    engine::gfx::RenderTexture::SetActive(previous);
}

std::shared_ptr<engine::gfx::RenderTexture> Painter::Render(Canvas& canvas, Vector2Int size, CanvasLayers layers) {
    std::shared_ptr<engine::gfx::RenderTexture> target = GetRenderTexture(size);
    target->Create();
    const Composition composition = Describe(canvas, layers);
    Composed& last = composed_[size];
    if (!ComposesInOnePass(composition)) {
        ComposeLayerByLayer(composition, *target);
        last = {};
        lastComposedRows_ = target->Height();
        return target;
    }
    // The scratch texture still holds this canvas's picture of these layers:
    // only the rows changed since then are composed again.
    const Composed now = Remember(canvas, composition, layers);
    int y0 = 0, y1 = target->Height();
    if (last.Same(now)) {
        const auto [r0, r1] = canvas.RowsChangedSince(last.version);
        engine::gfx::PixelRect rows{0, r0, 1, r1};
        // A blend (or a look) set by hand shows where either highlight marks something.
        if (last.blend != now.blend || !(last.look == now.look)) rows = rows.Union(canvas.HighlightBounds().Union(canvas.PrevHighlightBounds()));
        std::tie(y0, y1) = TargetRows(rows.y0, rows.y1, canvas.Size().y, target->Height());
    }
    ComposeInOnePass(composition, *target, y0, y1);
    lastComposedRows_ = std::max(0, y1 - y0);
    last = now;
    return target;
}

bool Painter::Composed::Same(const Composed& o) const {
    return !canvas.expired() && !canvas.owner_before(o.canvas) && !o.canvas.owner_before(canvas) && layers == o.layers &&
           page == o.page && background == o.background && highlight == o.highlight && current == o.current &&
           previous == o.previous && color == o.color;
}

Painter::Composed Painter::Remember(const Canvas& canvas, const Composition& c, CanvasLayers layers) const {
    Composed r;
    r.canvas = canvas.Identity();
    r.layers = layers;
    r.page = c.page;
    r.background = c.background;
    r.highlight = c.highlight;
    r.current = c.current.get();
    r.previous = c.previous.get();
    r.color = c.color;
    r.blend = c.highlight ? c.highlight->GetFloat(BlendId) : 0.0f;
    r.look = c.look;
    r.version = canvas.Version();
    return r;
}

// Canvas rows [r0, r1) as rows of a target `targetHeight` high: every target
// row whose samples (one row, or two for bilinear) may come from them.
std::pair<int, int> Painter::TargetRows(int r0, int r1, int canvasHeight, int targetHeight) {
    if (r0 >= r1) return {0, 0};
    if (canvasHeight == targetHeight) return {r0, r1};
    const double scale = double(targetHeight) / double(canvasHeight);
    const int y0 = int(std::floor(double(r0 - 1) * scale)) - 1;
    const int y1 = int(std::ceil(double(r1 + 1) * scale)) + 1;
    return {std::max(0, y0), std::min(targetHeight, y1)};
}

Painter::Composition Painter::Describe(Canvas& canvas, CanvasLayers layers) const {
    Composition c;
    c.page = canvas.Page().get();
    c.background = HasFlag(layers, CanvasLayers::Background) ? canvas.BackgroundColor() : engine::Color::Clear();
    // A canvas on which nothing was highlighted yet shows no highlight.
    c.highlight = canvas.HighlightAnimation() ? canvas.HighlightAnimation()->Material().get() : nullptr;
    c.hint = HasFlag(layers, CanvasLayers::HintHighlight) && c.highlight;
    c.tutorial = HasFlag(layers, CanvasLayers::TutorialHighlight) && c.highlight;
    c.current = canvas.HighlightTexture();
    c.previous = canvas.PrevHighlightTexture();
    c.currentMarks = &canvas.HighlightMarks();
    c.previousMarks = &canvas.PrevHighlightMarks();
    if (c.highlight) c.look = HighlightLook::Of(*c.highlight);
    c.color = HasFlag(layers, CanvasLayers::Color) ? canvas.ColorTexture().get() : nullptr;
    c.mask = HasFlag(layers, CanvasLayers::Mask);
    c.lines = HasFlag(layers, CanvasLayers::Lines);
    return c;
}

// The one-pass composition knows the game's own kernels only; other shaders
// (tests record and replace them) are drawn layer by layer.
bool Painter::ComposesInOnePass(const Composition& c) const {
    return shaders_.BackgroundShader == PainterKernels::Background() && shaders_.LineShader == PainterKernels::Line() &&
           shaders_.ColorShader == PainterKernels::Color() && shaders_.MaskShader == PainterKernels::Mask() &&
           shaders_.TutorialShader == PainterKernels::Tutorial() &&
           (!c.hint || c.highlight->GetShader() == PainterKernels::HighlightMix());
}

void Painter::ComposeLayerByLayer(const Composition& c, engine::gfx::RenderTexture& target) {
    using engine::gfx::Graphics;
    const auto& page = *c.page;
    backgroundMaterial_->SetColor(ColorId, c.background);
    Graphics::Blit(*engine::gfx::Texture::White(), target, *backgroundMaterial_);
    if (c.hint) Graphics::Blit(*page.MainTexture(), target, *c.highlight);
    if (c.tutorial) {
        tutorialMaterial_->SetTexture(PrevTexId, c.previous);
        tutorialMaterial_->SetTexture(ColorTexId, page.MainTexture());
        tutorialMaterial_->SetFloat(BlendId, c.highlight->GetFloat(BlendId));
        Graphics::Blit(*c.current, target, *tutorialMaterial_);
    }
    if (c.color) Graphics::Blit(*c.color, target, *colorMaterial_);
    if (c.mask) Graphics::Blit(*page.MaskTexture(), target, *maskMaterial_);
    if (c.lines) Graphics::Blit(*page.LineTexture(), target, *lineMaterial_);
}

// Every layer of a row band at once, in the layer-by-layer order: the target
// is written once instead of once per layer, and each row stays in cache.
void Painter::ComposeInOnePass(const Composition& c, engine::gfx::RenderTexture& target, int y0, int y1) {
    const int w = target.Width(), h = target.Height();
    y0 = std::max(0, y0);
    y1 = std::min(h, y1);
    if (y0 >= y1) return;
    const auto& page = *c.page;
    const Color32 background = Color32::FromColor(c.background);
    // Sampling at the target's pixel centers, as the draws see their textures.
    const engine::gfx::KernelContext sampler(*backgroundMaterial_, *engine::gfx::Texture::White(), w, h);
    const engine::gfx::Texture* mixCurrent = c.hint ? c.highlight->GetTexture(CurTexId).get() : nullptr;
    const engine::gfx::Texture* mixPrevious = c.hint ? c.highlight->GetTexture(PrevTexId).get() : nullptr;
    const uint32_t t = c.highlight ? PainterKernels::BlendWeight(c.highlight->GetFloat(BlendId)) : 0;
    const engine::gfx::Texture* main = page.MainTexture().get();
    const engine::gfx::Texture* mask = c.mask ? page.MaskTexture().get() : nullptr;
    // Highlight and tutorial in one go when they read the same two textures.
    const bool together = c.hint && c.tutorial && mixCurrent == c.current.get() && mixPrevious == c.previous.get() &&
                          c.current && c.previous;
    const engine::gfx::Texture* lines = c.lines ? page.LineTexture().get() : nullptr;
    // Where the highlight textures' marks are known (and lie at the target's
    // pixels), the highlight layers draw only the marked pixels (unmarked ones
    // draw nothing in either layer) and take their tones from the checker.
    const bool hintOnCanvas = !c.hint || (mixCurrent == c.current.get() && mixPrevious == c.previous.get());
    const bool bySpans = (c.hint || c.tutorial) && hintOnCanvas && c.current && c.previous && c.currentMarks &&
                         c.previousMarks && c.currentMarks->Valid() && c.previousMarks->Valid() &&
                         c.currentMarks->Height() == h && c.previousMarks->Height() == h && c.current->Width() == w &&
                         c.current->Height() == h && c.previous->Width() == w && c.previous->Height() == h;
    const std::vector<Color32> unmarked(bySpans ? size_t(w) : 0);
    // With a plain or hidden look, a stretch of the marks is one weight over
    // the checker tones; glowing or colored marks go the general way.
    const bool mixShown = c.hint && c.look.shown;
    const bool byStretch = !mixShown || c.look.Plain();
    // Over an opaque background a marked row is drawn in one pass from how
    // marked each pixel is: highlight, tutorial and the layers over them.
    const bool byMarks = bySpans && byStretch && background.a == 255;
    const std::optional<PainterKernels::MarkedColors> markedColors =
        byMarks ? std::optional<PainterKernels::MarkedColors>(std::in_place, background, t, mixShown) : std::nullopt;
    // The layers over the highlights, bottom first.
    std::array<const engine::gfx::Texture*, 3> layers{};
    size_t layerCount = 0;
    for (const engine::gfx::Texture* layer : {c.color, mask, lines})
        if (layer) layers[layerCount++] = layer;
    engine::gfx::Parallel::ForRows(w, y1 - y0, [&](int b0, int b1) {
        // A marked pixel of a highlight texture holds its checker tone, so the
        // textures are not read: the two kinds of checker row are made once
        // (on first use) and read from here. Made ahead, not right before each
        // read: a wide load of pixels still being stored waits for the stores.
        std::array<std::vector<Color32>, 2> tones;
        auto tonesOf = [&](int parity) -> const Color32* {
            auto& toneRow = tones[size_t(parity)];
            if (toneRow.empty()) {
                toneRow.resize(size_t(w));
                PainterKernels::CheckerRow(toneRow.data(), 0, size_t(w), parity, w, h);
            }
            return toneRow.data();
        };
        // Which highlights mark each pixel of the row (bit 0 the previous one,
        // bit 1 the current one); set before the row is drawn, cleared after.
        std::vector<uint8_t> marks;
        std::vector<Color32> scratch;
        for (int y = y0 + b0; y < y0 + b1; ++y) {
            Color32* row = target.Row(y);
            // Each row's runs are an allocation of their own, which the
            // processor does not foresee: they are asked for a few rows ahead.
            if (bySpans && y + SpanPrefetchRows < y0 + b1) {
                PrefetchRuns(c.currentMarks->Row(y + SpanPrefetchRows));
                PrefetchRuns(c.previousMarks->Row(y + SpanPrefetchRows));
            }
            const bool markedRow =
                bySpans ? !c.currentMarks->Row(y).empty() || !c.previousMarks->Row(y).empty() : (c.hint || c.tutorial);
            // The layers over the highlights, read after the highlights' own
            // rows (they share the sampler's slots).
            std::array<const Color32*, 3> over{};
            auto sampleLayers = [&] {
                for (size_t i = 0; i < layerCount; ++i) over[i] = sampler.SampleRow(layers[i], y, int(i));
                return std::span<const Color32* const>{over.data(), layerCount};
            };
            if (byMarks && markedRow) {
                if (marks.empty()) marks.resize(size_t(w));
                HighlightSpans::ForEachSegment(
                    c.previousMarks->Row(y), c.currentMarks->Row(y), [&](uint32_t x0, uint32_t x1, bool inPrev, bool inCur) {
                        std::fill(marks.begin() + x0, marks.begin() + x1, uint8_t(inPrev | inCur << 1));
                    });
                // The main texture's slot is one the layers do not use.
                PainterKernels::MarkedLayersRow(*markedColors, marks.data(), tonesOf(PainterKernels::CheckerParity(y, w, h)),
                                                c.tutorial ? sampler.SampleRow(main, y, 3) : nullptr, c.tutorial,
                                                sampleLayers(), row, size_t(w));
                std::fill(marks.begin(), marks.end(), uint8_t(0));
                continue;
            }
            // The background goes in with the layers over the highlights
            // when nothing is drawn between them. Highlights under those
            // layers are drawn into a row kept in cache, so the target's row
            // is written once, by the layers' pass, as when nothing is marked.
            const bool fillWithLayers = layerCount && !markedRow;
            Color32* below = row;
            if (markedRow && layerCount) {
                if (scratch.empty()) scratch.resize(size_t(w));
                below = scratch.data();
            }
            if (!fillWithLayers) PixelRuns::Fill(below, size_t(w), background);
            if (bySpans && markedRow) {
                const Color32* art = sampler.SampleRow(main, y, 2);
                // The art of the next row's marks is asked for now: stretches
                // scattered over rows are not foreseen by the processor.
                if (c.tutorial && y + 1 < y0 + b1 && main->Width() == w && main->Height() == h)
                    PrefetchMarked(main->Row(y + 1), c.previousMarks->Row(y + 1), c.currentMarks->Row(y + 1));
                const int parity = PainterKernels::CheckerParity(y, w, h);
                const Color32* tone = tonesOf(parity);
                HighlightSpans::ForEachSegment(
                    c.previousMarks->Row(y), c.currentMarks->Row(y), [&](uint32_t x0, uint32_t x1, bool inPrev, bool inCur) {
                        const size_t n = x1 - x0;
                        if (byStretch) {
                            PainterKernels::MarkedStretchRow(tone + x0, art + x0, StretchWeight(inPrev, inCur, t), mixShown,
                                                             c.tutorial, below + x0, n);
                            return;
                        }
                        const Color32* p = (inPrev ? tone : unmarked.data()) + x0;
                        const Color32* q = (inCur ? tone : unmarked.data()) + x0;
                        if (c.hint && c.tutorial)
                            PainterKernels::HighlightAndTutorialRow(p, q, art + x0, t, c.look, below + x0, n);
                        else if (c.hint)
                            PainterKernels::HighlightMixRow(t < 256 ? p : nullptr, t > 0 ? q : nullptr, art + x0, t, c.look,
                                                            below + x0, n);
                        else
                            PainterKernels::TutorialRow(q, p, art + x0, t, below + x0, n);
                    });
            } else if (together) {
                PainterKernels::HighlightAndTutorialRow(sampler.SampleRow(c.previous.get(), y, 1),
                                                        sampler.SampleRow(c.current.get(), y, 0),
                                                        sampler.SampleRow(main, y, 2), t, c.look, below, size_t(w));
            } else if (markedRow) {
                if (c.hint)
                    PainterKernels::HighlightMixRow(t < 256 ? sampler.SampleRow(mixPrevious, y, 1) : nullptr,
                                                    t > 0 ? sampler.SampleRow(mixCurrent, y, 0) : nullptr,
                                                    c.look.Plain() ? nullptr : sampler.SampleRow(main, y, 2), t, c.look,
                                                    below, size_t(w));
                if (c.tutorial)
                    PainterKernels::TutorialRow(sampler.SampleRow(c.current.get(), y, 0),
                                                sampler.SampleRow(c.previous.get(), y, 1), sampler.SampleRow(main, y, 2), t,
                                                below, size_t(w));
            }
            // The color, mask and line layers go over the row in one pass.
            if (layerCount) {
                PainterKernels::BlendLayersOver(sampleLayers(), fillWithLayers ? &background : nullptr, row,
                                                size_t(w), markedRow ? below : nullptr);
            }
        }
    });
}

void Painter::PrefetchMarked(const Color32* row, std::span<const HighlightSpans::Run> previous,
                             std::span<const HighlightSpans::Run> current) {
    for (const auto marks : {previous, current})
        for (const auto& run : marks)
            for (uint32_t x = run.x0; x < run.x1; x += 16) __builtin_prefetch(row + x, 0, 2);  // 16 pixels: a cache line
}

// How marked a stretch is between the previous highlight (t = 0) and the
// current one (t = 256).
uint32_t Painter::StretchWeight(bool inPrev, bool inCur, uint32_t t) { return (inPrev ? 256 - t : 0) + (inCur ? t : 0); }

void Painter::FinishCanvas(Canvas& canvas) { canvas.Dispose(); }

std::shared_ptr<CanvasAnimation> Painter::PaintBlob(Canvas& canvas, const engine::Color& blobColor,
                                                    engine::Vector2 animationOrigin, float time) {
    return animatedBrush_.PaintBlob(canvas, blobColor, animationOrigin, time);
}

std::shared_ptr<CanvasAnimation> Painter::PaintAllBlobs(Canvas& canvas, engine::Vector2 animationOrigin, float time) {
    return animatedAllBrush_.PaintBlob(canvas, engine::Color::Clear(), animationOrigin, time);
}

std::shared_ptr<CanvasAnimation> Painter::HighlightBlob(Canvas& canvas, std::span<const engine::Color> blobColors, float time) {
    if (canvas.HighlightAnimation()->Material())
        return highlightBrush_.HighlightBlob(canvas, GetRenderTexture(canvas.Size()).get(), blobColors, time);
    return highlightBrush_.HighlightInstant(canvas, GetRenderTexture(canvas.Size()).get(), blobColors);
}

void Painter::FinishAnimation(const std::shared_ptr<CanvasAnimation>& animation) {
    if (!animation) return;
    ForceFinishScope force;
    while (animation->MoveNext()) {
    }
}

void Painter::PaintBatch(Canvas& canvas, std::span<const engine::Color> colors) {
    batchBrush_.PaintBatch(canvas, GetRenderTexture(canvas.Size()).get(), colors);
}

void Painter::PaintCompleted(Canvas& canvas) {
    engine::gfx::Graphics::Blit(*canvas.Page()->MainTexture(), *canvas.ColorTexture());
    canvas.IncrementVersion();
}

void Painter::ErasePaint(Canvas& canvas) {
    backgroundMaterial_->SetColor(ColorId, engine::Color::Clear());
    engine::gfx::Graphics::Blit(*engine::gfx::Texture::White(), *canvas.ColorTexture(), *backgroundMaterial_);
    canvas.IncrementVersion();
}

void Painter::ChangePage(Canvas& canvas, std::shared_ptr<const PageData> newPage) {
    // A reveal still running belongs to the old page: left alone it would keep
    // drawing the old picture into the erased color layer.
    if (canvas.ColorAnimation()) canvas.ColorAnimation()->Stop();
    canvas.SetPage(std::move(newPage));
    ErasePaint(canvas);
}

void Painter::FinishAllAnimations(Canvas& canvas) {
    FinishAnimation(canvas.ColorAnimation());
    FinishAnimation(canvas.HighlightAnimation());
}

}  // namespace game::coloring
