#pragma once
// Draws the sprites of the loaded scenes under the main camera, in the
// present phase of each frame. Two targets:
//   - a window (the desktop player): drawn and presented every frame;
//   - offscreen, through SDL's software renderer into memory (the headless
//     player, tests): drawn only when a screenshot or capture is asked, so
//     headless frames cost nothing here.
// Sprites draw as textured quads whose four corners go through the full
// transform (position, rotation, scale) and the camera's projection; lower
// sorting orders first, equal orders in creation order.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/FramePhase.h"
#include "engine/gfx/Texture2D.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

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

    // Sprites drawn by the last Render.
    int DrawnSpriteCount() const { return drawn_; }

    void OnFrame(FramePhase phase) override;

private:
    struct CachedTexture {
        std::weak_ptr<const gfx::Texture2D> source;
        SDL_Texture* texture = nullptr;
    };

    void SyncSize();
    SDL_Texture* TextureFor(const std::shared_ptr<const gfx::Texture2D>& source);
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
    std::unordered_map<const gfx::Texture2D*, CachedTexture> textures_;
};

}  // namespace engine
