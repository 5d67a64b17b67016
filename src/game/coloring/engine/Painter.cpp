#include "game/coloring/engine/Painter.h"

#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Shader.h"
#include "game/coloring/engine/BaseBrush.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/engine/CanvasAnimation.h"

namespace game::coloring {

namespace {
const int ColorId = engine::gfx::Shader::PropertyToID("_Color");
const int ColorTexId = engine::gfx::Shader::PropertyToID("_ColorTex");
const int PrevTexId = engine::gfx::Shader::PropertyToID("_PrevTex");
const int BlendId = engine::gfx::Shader::PropertyToID("_Blend");

std::shared_ptr<engine::gfx::Material> MakeMaterial(const std::shared_ptr<const engine::gfx::Shader>& shader) {
    return std::make_shared<engine::gfx::Material>(shader);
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
    using engine::gfx::Graphics;
    std::shared_ptr<engine::gfx::RenderTexture> target = GetRenderTexture(size);
    const auto& page = canvas.Page();

    backgroundMaterial_->SetColor(ColorId, HasFlag(layers, CanvasLayers::Background) ? canvas.BackgroundColor()
                                                                                      : engine::Color::Clear());
    Graphics::Blit(*engine::gfx::Texture::White(), *target, *backgroundMaterial_);

    // A canvas on which nothing was highlighted yet shows no highlight.
    const auto* highlight = canvas.HighlightAnimation() ? canvas.HighlightAnimation()->Material().get() : nullptr;
    if (HasFlag(layers, CanvasLayers::HintHighlight) && highlight) Graphics::Blit(*page->MainTexture(), *target, *highlight);
    if (HasFlag(layers, CanvasLayers::TutorialHighlight) && highlight) {
        tutorialMaterial_->SetTexture(PrevTexId, canvas.PrevHighlightTexture());
        tutorialMaterial_->SetTexture(ColorTexId, page->MainTexture());
        tutorialMaterial_->SetFloat(BlendId, highlight->GetFloat(BlendId));
        Graphics::Blit(*canvas.HighlightTexture(), *target, *tutorialMaterial_);
    }
    if (HasFlag(layers, CanvasLayers::Color)) Graphics::Blit(*canvas.ColorTexture(), *target, *colorMaterial_);
    if (HasFlag(layers, CanvasLayers::Mask)) Graphics::Blit(*page->MaskTexture(), *target, *maskMaterial_);
    if (HasFlag(layers, CanvasLayers::Lines)) Graphics::Blit(*page->LineTexture(), *target, *lineMaterial_);
    return target;
}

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
