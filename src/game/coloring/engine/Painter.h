/*
 * Holds the state needed to paint canvases and to compose their layers into textures. A
 * composition is first read off the canvas into a Composition snapshot, then drawn either layer by
 * layer or in one pass over a range of rows. A Composed record notes what a scratch texture
 * received, so that a later request can be compared with it. Textures and records are both keyed
 * by size and must be kept in step.
 */
#pragma once
// The one painter of the game: brushes, the materials made once from its
// shaders, and scratch render textures by size that live as long as it does.
#include <cstdint>
#include <map>
#include <utility>
#include <memory>

#include "game/coloring/engine/AnimatedBrush.h"
#include "game/coloring/engine/BatchBrush.h"
#include "game/coloring/engine/HighlightBrush.h"
#include "game/coloring/engine/HighlightLook.h"
#include "game/coloring/engine/HighlightSpans.h"
#include "game/coloring/engine/IPainter.h"
#include "game/coloring/engine/PainterShaders.h"

namespace engine::gfx {
// Forward declarations are enough here, as the header uses these types through pointers and
// shared_ptr alone.
class Material;
class Texture;
}

namespace game::coloring {

// The texture map, the records and the row count are plain members with no lock beside them, so
// calls on one painter must not overlap between threads.
class Painter : public IPainter {
public:
    explicit Painter(PainterShaders shaders);

    std::shared_ptr<Canvas> CreateCanvas(const CreateCanvasParameters& parameters) override;
    void Render(Canvas& canvas, engine::gfx::Texture2D& output) override;
    void Render(Canvas& canvas, engine::gfx::Texture2D& output, CanvasLayers layers) override;
    std::shared_ptr<engine::gfx::RenderTexture> Render(Canvas& canvas, Vector2Int size, CanvasLayers layers) override;
    void FinishCanvas(Canvas& canvas) override;
    std::shared_ptr<CanvasAnimation> PaintBlob(Canvas& canvas, const engine::Color& blobColor, engine::Vector2 animationOrigin,
                                               float time) override;
    std::shared_ptr<CanvasAnimation> PaintAllBlobs(Canvas& canvas, engine::Vector2 animationOrigin, float time) override;
    std::shared_ptr<CanvasAnimation> HighlightBlob(Canvas& canvas, std::span<const engine::Color> blobColors,
                                                   float time) override;
    void FinishAnimation(const std::shared_ptr<CanvasAnimation>& animation) override;
    // The batch shader in PainterKernels.cpp tests at most 16 region colors per draw, so a longer
    // list needs more than one draw.
    void PaintBatch(Canvas& canvas, std::span<const engine::Color> colors) override;
    void PaintCompleted(Canvas& canvas) override;
    void ErasePaint(Canvas& canvas) override;
    void ChangePage(Canvas& canvas, std::shared_ptr<const PageData> newPage) override;
    void FinishAllAnimations(Canvas& canvas) override;

    // Scratch render textures made so far (one per size).
    size_t ScratchTextureCount() const { return renderTextures_.size(); }
    // Target rows the last composition drew (0: nothing had changed).
    int LastComposedRows() const { return lastComposedRows_; }

private:
    // What one composition draws, read off the canvas once.
    struct Composition {
        // The raw pointers in this struct are borrowed: a snapshot must not outlive the page,
        // material and spans it points to. The highlight textures are held by shared_ptr and stay
        // alive with it.
        const PageData* page = nullptr;
        engine::Color background;
        const engine::gfx::Material* highlight = nullptr;  // the highlight mix material
        bool hint = false, tutorial = false, mask = false, lines = false;
        std::shared_ptr<engine::gfx::RenderTexture> current, previous;  // highlight textures
        const HighlightSpans* currentMarks = nullptr;                    // where they are marked
        const HighlightSpans* previousMarks = nullptr;
        HighlightLook look;
        const engine::gfx::Texture* color = nullptr;
    };

    // What a scratch texture holds: the canvas, the inputs and the canvas
    // version it was composed at.
    struct Composed {
        // Weak, so a record does not keep a closed canvas alive, yet a new canvas at a reused
        // address can still be told from the old one.
        std::weak_ptr<const void> canvas;
        CanvasLayers layers = CanvasLayers::None;
        const PageData* page = nullptr;
        engine::Color background;
        const engine::gfx::Material* highlight = nullptr;
        // These untyped addresses serve for comparing identity; they do not keep the textures
        // alive.
        const void* current = nullptr;
        const void* previous = nullptr;
        const void* color = nullptr;
        float blend = 0.0f;
        HighlightLook look;
        int32_t version = 0;
        bool Same(const Composed& other) const;
    };

    const std::shared_ptr<engine::gfx::RenderTexture>& GetRenderTexture(Vector2Int size);
    Composed Remember(const Canvas& canvas, const Composition& composition, CanvasLayers layers) const;
    static std::pair<int, int> TargetRows(int r0, int r1, int canvasHeight, int targetHeight);
    Composition Describe(Canvas& canvas, CanvasLayers layers) const;
    bool ComposesInOnePass(const Composition& composition) const;
    void ComposeLayerByLayer(const Composition& composition, engine::gfx::RenderTexture& target);
    // Unlike ComposeLayerByLayer this takes a row range, so a caller can redraw part of the target
    // and leave the other rows as they are.
    void ComposeInOnePass(const Composition& composition, engine::gfx::RenderTexture& target, int y0, int y1);
    static uint32_t StretchWeight(bool inPrev, bool inCur, uint32_t t);
    static void PrefetchMarked(const engine::gfx::Color32* row, std::span<const HighlightSpans::Run> previous,
                               std::span<const HighlightSpans::Run> current);

    // Members are initialised in declaration order, so this is ready before the brushes and
    // materials below; moved under them, it could be read too early by their initialisers.
    PainterShaders shaders_;
    AnimatedBrush animatedBrush_;
    AnimatedBrush animatedAllBrush_;
    HighlightBrush highlightBrush_;
    BatchBrush batchBrush_;
    std::shared_ptr<engine::gfx::Material> backgroundMaterial_;
    std::shared_ptr<engine::gfx::Material> lineMaterial_;
    std::shared_ptr<engine::gfx::Material> colorMaterial_;
    std::shared_ptr<engine::gfx::Material> maskMaterial_;
    std::shared_ptr<engine::gfx::Material> tutorialMaterial_;
    // A std::map leaves its elements in place when others are inserted, so a reference to an entry
    // stays good until that entry is erased.
    std::map<Vector2Int, std::shared_ptr<engine::gfx::RenderTexture>> renderTextures_;
    // A record is true only while the texture of the same size still holds that picture. Code that
    // draws something else into the texture must replace or drop the record too.
    std::map<Vector2Int, Composed> composed_;
    int lastComposedRows_ = 0;
};

}  // namespace game::coloring
