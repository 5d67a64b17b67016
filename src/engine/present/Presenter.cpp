#include "engine/present/Presenter.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/gfx/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
SDL_Color ToSdl(const Color& c) {
    const gfx::Color32 b = gfx::Color32::FromColor(c);
    return {b.r, b.g, b.b, b.a};
}

// Camera space -> SDL pixel coordinates (y down from the top-left corner).
Matrix4x4 CameraToPixels(const Camera& camera, int width, int height) {
    const float halfHeight = camera.m_orthographicSize;
    const float halfWidth = halfHeight * float(width) / float(height);
    Matrix4x4 m;
    m.m[0][0] = float(width) / (2.0f * halfWidth);
    m.m[1][1] = -float(height) / (2.0f * halfHeight);
    m.m[3][0] = float(width) * 0.5f;
    m.m[3][1] = float(height) * 0.5f;
    return m;
}
}  // namespace

Presenter::Presenter(World& world) : world_(world) { world_.RunInPhase(FramePhase::Present, this); }

Presenter::~Presenter() {
    Close();
    world_.RemoveFromPhases(this);
}

void Presenter::OpenWindow(const std::string& title, int width, int height, bool vsync) {
    if (width < 1) throw ArgumentOutOfRangeException("width", std::to_string(width));
    if (height < 1) throw ArgumentOutOfRangeException("height", std::to_string(height));
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw InvalidOperationException(std::string("Cannot initialise video: ") + SDL_GetError());
    videoInitialised_ = true;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::string reason = SDL_GetError();
        Close();
        throw InvalidOperationException("Cannot open a window: " + reason);
    }
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | sync);
    if (!renderer_) {
        Log::Warning("Presenter", "No accelerated renderer ({}); drawing in software", SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        std::string reason = SDL_GetError();
        Close();
        throw InvalidOperationException("Cannot create a renderer: " + reason);
    }
    kind_ = TargetKind::Window;
    SyncSize();
}

void Presenter::CreateOffscreen(int width, int height) {
    if (width < 1) throw ArgumentOutOfRangeException("width", std::to_string(width));
    if (height < 1) throw ArgumentOutOfRangeException("height", std::to_string(height));
    Close();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) throw InvalidOperationException(std::string("Cannot create an offscreen target: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        std::string reason = SDL_GetError();
        Close();
        throw InvalidOperationException("Cannot create the software renderer: " + reason);
    }
    kind_ = TargetKind::Offscreen;
    SyncSize();
}

void Presenter::Close() {
    DestroyTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    renderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    videoInitialised_ = false;
    kind_ = TargetKind::None;
    width_ = height_ = 0;
}

std::string Presenter::RendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return {};
    return info.name ? info.name : "";
}

void Presenter::SyncSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w < 1 || h < 1) {
        // A minimised window reports 0 x 0; keep the last size.
        if (width_ > 0) return;
        w = surface_ ? surface_->w : 1;
        h = surface_ ? surface_->h : 1;
    }
    width_ = w;
    height_ = h;
    Screen::SetSize(w, h);
}

SDL_Texture* Presenter::TextureFor(const std::shared_ptr<const gfx::Texture2D>& source) {
    auto it = textures_.find(source.get());
    if (it != textures_.end()) {
        // The address may belong to a newer texture once the old one died.
        if (it->second.source.lock() == source) return it->second.texture;
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    const int w = source->Width(), h = source->Height();
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) {
        Log::Error("Presenter", "Cannot create a {}x{} texture for '{}': {}", w, h, source->Name(), SDL_GetError());
        return nullptr;
    }
    // Textures keep row 0 at the bottom; SDL wants the top row first.
    std::vector<gfx::Color32> flipped(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        std::copy_n(source->Row(h - 1 - y), w, flipped.begin() + ptrdiff_t(y) * w);
    SDL_UpdateTexture(texture, nullptr, flipped.data(), w * int(sizeof(gfx::Color32)));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, source->GetFilterMode() == gfx::FilterMode::Point ? SDL_ScaleModeNearest
                                                                                      : SDL_ScaleModeLinear);
    textures_[source.get()] = {source, texture};
    return texture;
}

void Presenter::PruneTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void Presenter::DestroyTextures() {
    for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
    textures_.clear();
}

void Presenter::Render() {
    if (!renderer_) throw InvalidOperationException("Presenter has no target: open a window or create an offscreen target first");
    SyncSize();
    PruneTextures();
    drawn_ = 0;

    Camera* camera = Camera::Main();
    const SDL_Color clear = ToSdl(camera ? camera->m_backgroundColor : Color::Black());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    if (!camera) {
        if (!warnedNoCamera_) Log::Warning("Presenter", "No active camera: nothing to draw");
        warnedNoCamera_ = true;
        return;
    }
    warnedNoCamera_ = false;

    std::vector<SpriteRenderer*> renderers = SpriteRenderer::ActiveRenderers();
    std::sort(renderers.begin(), renderers.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->m_sortingOrder != b->m_sortingOrder) return a->m_sortingOrder < b->m_sortingOrder;
        return a->InstanceId() < b->InstanceId();
    });

    const Matrix4x4 worldToPixels = CameraToPixels(*camera, width_, height_) * camera->WorldToCameraMatrix();
    static const int indices[6] = {0, 1, 2, 2, 1, 3};

    for (SpriteRenderer* r : renderers) {
        if (r->m_color.a <= 0.0f) continue;
        std::shared_ptr<const Sprite> sprite = r->GetSprite();
        if (!sprite && !r->m_sprite.Empty()) continue;  // a key that failed to load (logged) draws nothing
        const std::shared_ptr<const gfx::Texture2D>& source = sprite ? sprite->Texture() : gfx::Texture::White();
        SDL_Texture* texture = TextureFor(source);
        if (!texture) continue;

        // Quad corners in local units around the pivot; a flip mirrors them about it.
        const Vector2 size = sprite ? sprite->Size() : Vector2{1.0f, 1.0f};
        const Vector2 pivot = sprite ? sprite->Pivot() : Vector2{0.5f, 0.5f};
        float x0 = -pivot.x * size.x, x1 = (1.0f - pivot.x) * size.x;
        float y0 = -pivot.y * size.y, y1 = (1.0f - pivot.y) * size.y;
        if (r->m_flipX) { x0 = -x0; x1 = -x1; }
        if (r->m_flipY) { y0 = -y0; y1 = -y1; }

        // Texture coordinates: SDL's v runs down from the top row.
        const gfx::RectInt rect = sprite ? sprite->Rect() : gfx::RectInt{0, 0, source->Width(), source->Height()};
        const float tw = float(source->Width()), th = float(source->Height());
        const float u0 = float(rect.x) / tw, u1 = float(rect.x + rect.width) / tw;
        const float vBottom = 1.0f - float(rect.y) / th, vTop = 1.0f - float(rect.y + rect.height) / th;

        const Matrix4x4 m = worldToPixels * r->GetTransform()->LocalToWorldMatrix();
        const SDL_Color color = ToSdl(r->m_color);
        const Vector3 corners[4] = {{x0, y1, 0}, {x1, y1, 0}, {x0, y0, 0}, {x1, y0, 0}};
        const SDL_FPoint uvs[4] = {{u0, vTop}, {u1, vTop}, {u0, vBottom}, {u1, vBottom}};
        SDL_Vertex vertices[4];
        for (int i = 0; i < 4; ++i) {
            const Vector3 p = m.MultiplyPoint3x4(corners[i]);
            vertices[i] = SDL_Vertex{SDL_FPoint{p.x, p.y}, color, uvs[i]};
        }
        if (SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6) != 0) {
            Log::Error("Presenter", "Drawing {} failed: {}", World::Describe(r), SDL_GetError());
            continue;
        }
        ++drawn_;
    }
}

gfx::Texture2D Presenter::Capture() {
    Render();
    gfx::Texture2D out(width_, height_);
    std::vector<gfx::Color32> rows(size_t(width_) * size_t(height_));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(),
                             width_ * int(sizeof(gfx::Color32))) != 0)
        throw InvalidOperationException(std::string("Cannot read the target back: ") + SDL_GetError());
    for (int y = 0; y < height_; ++y)
        std::copy_n(rows.begin() + ptrdiff_t(height_ - 1 - y) * width_, width_, out.Row(y));
    return out;
}

void Presenter::Screenshot(const std::filesystem::path& path) {
    gfx::Texture2D pixels = Capture();
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) throw InvalidOperationException("Cannot create the folder of " + path.string() + ": " + ec.message());
    gfx::Png::Save(path, pixels);
}

void Presenter::RequestScreenshot(std::filesystem::path path) { pendingShot_ = std::move(path); }

void Presenter::TakePendingShot() {
    std::filesystem::path path = std::move(*pendingShot_);
    pendingShot_.reset();
    try {
        Screenshot(path);
    } catch (const std::exception& e) {
        Log::Error("Presenter", "Screenshot {} failed: {}", path.string(), e.what());
    }
}

void Presenter::OnFrame(FramePhase phase) {
    if (phase != FramePhase::Present) return;
    switch (kind_) {
        case TargetKind::Window:
            if (pendingShot_) TakePendingShot();  // draws the frame and reads it before it is shown
            else Render();
            SDL_RenderPresent(renderer_);
            break;
        case TargetKind::Offscreen:
            if (pendingShot_) TakePendingShot();
            break;
        case TargetKind::None:
            if (pendingShot_) {
                Log::Error("Presenter", "Screenshot {} skipped: no target", pendingShot_->string());
                pendingShot_.reset();
            }
            break;
    }
}

}  // namespace engine
