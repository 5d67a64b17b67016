#pragma once
// Draws the world's drawables (RenderSystem: sprites under the main camera,
// then screen-space canvases) in the present phase of each frame. Two targets:
//   - a window (the desktop player): drawn and presented every frame;
//   - offscreen, through SDL's software renderer into memory (the headless
//     player, tests): drawn only when a screenshot or capture is asked, so
//     headless frames cost nothing here.
// Everything arrives as triangle lists (engine/render/DrawList.h). Each is
// clipped to the target, in tiles sized for its texture when SDL's software
// renderer draws (GeometryClipper.h: its rasteriser overflows on triangles
// large for their texture); its material, if any, is run on the CPU over its
// texture; neighbouring commands on one texture go to SDL_RenderGeometry as
// one batch. Textures are uploaded when their pixels changed, not per frame
// (render textures: only the rows that changed). Opaque draws skip blending.
// Draws that cannot change a pixel never reach SDL: fully transparent ones
// (a screen faded out, an invisible hit area), ones wholly outside the target
// or their clip, and what opaque upright quads drawn later hide (a draw partly
// under one is clipped to the rows or columns it leaves uncovered). On
// accelerated renderers a textured quad is also cut to the box around its
// texture's visible texels (a page layer still mostly empty blends nothing
// over the rest), which leaves its pixels as they were: the GPU samples the
// cut geometry exactly as the whole.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/FramePhase.h"
#include "engine/gfx/PixelRect.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/render/DrawList.h"
#include "engine/gfx/Texture2D.h"
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine::gfx {
class Material;
}

namespace engine {

class World;

class Presenter : public IFrameSystem {
public:
    enum class TargetKind { None, Window, Offscreen };

    explicit Presenter(World& world);
    ~Presenter() override;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Opens a resizable window (initialising SDL's video subsystem) with an
    // accelerated renderer, or the software one when that fails. Fails with an
    // InvalidOperationException carrying SDL's reason when no window can be made.
    void OpenWindow(const std::string& title, int width, int height, bool vsync = true);
    // An in-memory target drawn by SDL's software renderer; needs no display.
    void CreateOffscreen(int width, int height);
    // Drops the target and every texture made for it.
    void Close();

    TargetKind Target() const { return kind_; }
    // The target's size in pixels (the window's drawable area).
    int Width() const { return width_; }
    int Height() const { return height_; }
    SDL_Window* Window() const { return window_; }
    // SDL's name of the renderer in use ("software", "opengl"...).
    std::string RendererName() const;

    // Draws the current state of the world into the target (no present).
    void Render();
    // Draws, then reads the target back: row 0 at the bottom, like every texture.
    gfx::Texture2D Capture();
    // Draws and writes the target as a PNG, creating missing folders. Fails
    // with an exception naming the path.
    void Screenshot(const std::filesystem::path& path);
    // A screenshot at the next present phase, after that frame's updates. A
    // failure there is logged, not thrown.
    void RequestScreenshot(std::filesystem::path path);
    bool ScreenshotPending() const { return pendingShot_.has_value(); }

    // Drawables (sprites, canvases...) that drew in the last Render.
    int DrawnSpriteCount() const { return drawn_; }
    // Triangles sent to SDL by the last Render, after clipping.
    int DrawnTriangleCount() const { return triangles_; }
    // SDL_RenderGeometry calls made by the last Render (neighbouring draws
    // on one texture share a call).
    int GeometryCallCount() const { return geometryCalls_; }
    // On by default. Off draws every command as it comes (to compare pixels
    // or cost with and without culling).
    void SetCulling(bool on) { culling_ = on; }
    bool Culling() const { return culling_; }
    // Draw commands the last Render left out: fully transparent, wholly off
    // the target (or their clip), wholly under opaque quads drawn later, or
    // (accelerated renderers) a quad whose texture has no visible texel.
    int CulledCommandCount() const { return culled_; }
    // Texture rows sent to SDL by the last Render (pixels that changed, or new textures).
    int64_t UploadedRowCount() const { return uploadedRows_; }

    void OnFrame(FramePhase phase) override;

private:
    struct CachedTexture {
        std::weak_ptr<const gfx::Texture> source;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t uploadedRevision = 0;
        bool opaque = false;  // every texel's alpha is 255 (render textures: never assumed)
        // Render textures: the pixels last sent, so that only changed rows go again.
        std::vector<gfx::Color32> sent;
        // Accelerated renderers only: per row, the columns [first, last) whose
        // alpha is above 0 (first >= last: none), and the box around them all
        // (texel rows from the bottom). A draw is trimmed to what that box can
        // reach; the rest of it would blend nothing.
        std::vector<std::pair<int, int>> shownColumns;
        gfx::PixelRect shownTexels;
    };
    struct BakedMaterial {
        std::weak_ptr<const gfx::Material> material;
        std::weak_ptr<const gfx::Texture> source;
        std::shared_ptr<gfx::RenderTexture> output;
        uint64_t bakedFrame = 0;
        uint64_t stamp = 0;  // revisions of the material and its textures at the last run
        uint64_t runs = 0;   // how often the output was made
        bool baked = false;
    };

    void SyncSize();
    // `revision`, when given, says when the pixels changed (a material's output);
    // otherwise the texture's own revision.
    const CachedTexture* TextureFor(const std::shared_ptr<const gfx::Texture>& source,
                                    std::optional<uint64_t> revision = {});
    // The command's texture after its material, if any; null when it cannot be drawn.
    std::shared_ptr<const gfx::Texture> SourceOf(const DrawCommand& command, std::optional<uint64_t>& revision);
    // The part of the target (and of the command's clip) its vertices reach;
    // none when it cannot change a pixel (every vertex alpha 0, or off the target).
    std::optional<PixelRect> VisibleArea(const DrawCommand& command) const;
    // Adds the command's upright quads to covers_ when it paints them opaquely.
    void AddCovers(const DrawCommand& command, const PixelRect& visible);
    void Upload(CachedTexture& entry, const gfx::Texture& source);
    // Sends rows [y0, y1) of the source (row 0 at the bottom).
    void UploadRows(CachedTexture& entry, const gfx::Texture& source, int y0, int y1);
    // The material's output over `source`: run again when the material or a
    // texture it reads changed (their revisions).
    const BakedMaterial& Bake(const std::shared_ptr<const gfx::Material>& material,
                              const std::shared_ptr<const gfx::Texture>& source);
    // Keeps the visible texels' columns of rows [y0, y1).
    void FindShownTexels(CachedTexture& entry, const gfx::Texture& source, int y0, int y1);
    // The box around the visible texels of every row.
    static void BoxShownTexels(CachedTexture& entry);
    // The part of `area` where a single upright quad's visible texels can
    // land (bilinear reach included); the area itself for other commands.
    // None when the quad shows no texel at all.
    std::optional<PixelRect> ShownPart(const DrawCommand& command, const CachedTexture& texture,
                                       const PixelRect& area) const;
    // Clips the command into the current batch, flushing the batch first
    // when the command's texture or blending differs.
    // `area`: where it may draw (within the target, its clip and what is
    // left uncovered).
    void DrawCommandNow(const DrawCommand& command, const PixelRect& area);
    // Sends the batch to SDL in one call and empties it.
    void FlushBatch();
    void PruneTextures();
    void DestroyTextures();
    void TakePendingShot();

    World& world_;
    TargetKind kind_ = TargetKind::None;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool videoInitialised_ = false;
    int width_ = 0;
    int height_ = 0;
    int drawn_ = 0;
    bool warnedNoCamera_ = false;
    std::optional<std::filesystem::path> pendingShot_;
    int triangles_ = 0;
    int culled_ = 0;
    bool culling_ = true;
    // Opaque rectangles drawn above the command being culled (a few, the topmost).
    static constexpr size_t MaxCovers = 16;
    std::vector<PixelRect> covers_;
    std::vector<std::optional<PixelRect>> areas_;
    int geometryCalls_ = 0;
    int64_t uploadedRows_ = 0;
    bool software_ = false;  // SDL's software renderer: geometry must be cut in tiles
    SDL_Texture* batchTexture_ = nullptr;
    bool batchOpaque_ = false;      // drawn without blending
    bool batchUntextured_ = false;  // plain colored shapes, drawn without a texture
    std::shared_ptr<const gfx::Texture> batchSource_;  // kept alive while its triangles wait
    uint64_t renderCount_ = 0;
    std::unordered_map<const gfx::Texture*, CachedTexture> textures_;
    std::vector<BakedMaterial> baked_;
    DrawList drawList_;
    std::vector<Vertex> clippedVertices_;
    std::vector<int> clippedIndices_;
    std::vector<SDL_Vertex> sdlVertices_;
    std::vector<gfx::Color32> flipped_;  // upload rows for the software renderer
    std::vector<uint8_t> changedRows_;   // a render texture's rows that differ from what was sent
};

}  // namespace engine
