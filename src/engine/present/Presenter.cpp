#include "engine/present/Presenter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/gfx/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/GeometryClipper.h"
#include "engine/render/RenderSystem.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Parallel.h"
#include "engine/gfx/Shader.h"

namespace engine {

namespace {
SDL_Color ToSdl(const Color& c) {
    const gfx::Color32 b = gfx::Color32::FromColor(c);
    return {b.r, b.g, b.b, b.a};
}

// Camera space -> SDL pixel coordinates (y down from the top-left corner).
Matrix4x4 CameraToPixels(const Camera& camera, int width, int height) {
    const float halfHeight = camera.HalfHeightAt(float(width) / float(height));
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
    software_ = RendererName() == "software";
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
    software_ = true;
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

const Presenter::CachedTexture* Presenter::TextureFor(const std::shared_ptr<const gfx::Texture>& source,
                                                      std::optional<uint64_t> revision) {
    auto it = textures_.find(source.get());
    if (it != textures_.end() && it->second.source.lock() != source) {
        // The address belongs to a newer texture once the old one died.
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
        it = textures_.end();
    }
    const int w = source->Width(), h = source->Height();
    if (w < 1 || h < 1 || !source->HasPixels()) return nullptr;
    if (it != textures_.end() && (it->second.width != w || it->second.height != h)) {
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
        it = textures_.end();
    }
    if (it == textures_.end()) {
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!texture) {
            Log::Error("Presenter", "Cannot create a {}x{} texture for '{}': {}", w, h, source->Name(), SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, source->GetFilterMode() == gfx::FilterMode::Point ? SDL_ScaleModeNearest
                                                                                          : SDL_ScaleModeLinear);
        it = textures_.emplace(source.get(), CachedTexture{source, texture, w, h, 0, false, {}, {}, {}}).first;
        Upload(it->second, *source);
        if (revision) it->second.uploadedRevision = *revision;
        return &it->second;
    }
    // Pixels go up again when the revision moved (render textures: any
    // writable access moves it, so a page being painted goes up while it is).
    if (revision) {
        if (it->second.uploadedRevision != *revision) {
            Upload(it->second, *source);
            it->second.uploadedRevision = *revision;
        }
        return &it->second;
    }
    if (it->second.uploadedRevision != source->Revision()) Upload(it->second, *source);
    return &it->second;
}

void Presenter::UploadRows(CachedTexture& entry, const gfx::Texture& source, int y0, int y1) {
    const int w = source.Width(), h = source.Height(), n = y1 - y0;
    const int pitch = w * int(sizeof(gfx::Color32));
    if (software_) {
        // Textures keep row 0 at the bottom; SDL's software sampler is tuned to
        // the top row first (it rounds texels toward v = 0), so the rows go up flipped.
        flipped_.resize(size_t(w) * size_t(n));
        for (int y = y0; y < y1; ++y) std::copy_n(source.Row(y), w, flipped_.begin() + ptrdiff_t(y1 - 1 - y) * w);
        const SDL_Rect rows{0, h - y1, w, n};
        SDL_UpdateTexture(entry.texture, &rows, flipped_.data(), pitch);
    } else {
        // Accelerated renderers sample exactly: rows go up as they are (bottom
        // row first, no copy) and v is our texture coordinate unchanged.
        const SDL_Rect rows{0, y0, w, n};
        SDL_UpdateTexture(entry.texture, &rows, source.Row(y0), pitch);
    }
    uploadedRows_ += n;
}

void Presenter::Upload(CachedTexture& entry, const gfx::Texture& source) {
    const int w = source.Width(), h = source.Height();
    const size_t count = size_t(w) * size_t(h);
    const bool live = dynamic_cast<const gfx::RenderTexture*>(&source) != nullptr;
    if (live && entry.sent.size() == count) {
        // A render texture changes a few rows at a time (a brush, a reveal): send
        // the runs of rows that differ from what was sent last. Rows are
        // compared (and the changed ones kept) on the thread pool.
        changedRows_.assign(size_t(h), 0);
        gfx::Parallel::ForRows(w, h, [&](int b0, int b1) {
            for (int row = b0; row < b1; ++row) {
                const auto sent = entry.sent.begin() + ptrdiff_t(row) * w;
                if (std::equal(source.Row(row), source.Row(row) + w, sent)) continue;
                std::copy_n(source.Row(row), w, sent);
                changedRows_[size_t(row)] = 1;
            }
        });
        int y = 0;
        while (y < h) {
            if (!changedRows_[size_t(y)]) {
                ++y;
                continue;
            }
            const int start = y;
            while (y < h && changedRows_[size_t(y)]) ++y;
            UploadRows(entry, source, start, y);
            FindShownTexels(entry, source, start, y);
        }
    } else {
        UploadRows(entry, source, 0, h);
        if (live) entry.sent.assign(source.Row(0), source.Row(0) + count);
        FindShownTexels(entry, source, 0, h);
    }
    BoxShownTexels(entry);
    entry.uploadedRevision = source.Revision();
    // Opaque pictures draw without blending (no read of the target). Render
    // textures always blend: checking every texel at each change would cost
    // more than the blend saves.
    entry.opaque = !live && std::all_of(source.Row(0), source.Row(0) + count, [](const gfx::Color32& c) { return c.a == 255; });
}

void Presenter::FindShownTexels(CachedTexture& entry, const gfx::Texture& source, int y0, int y1) {
    // SDL's software renderer is never trimmed (cutting a textured draw moves
    // its sampling), so it needs none of this.
    if (software_) return;
    const int w = source.Width(), h = source.Height();
    entry.shownColumns.resize(size_t(h), {0, 0});
    for (int y = y0; y < y1; ++y) {
        const gfx::Color32* row = source.Row(y);
        int first = 0, last = w;
        while (first < w && row[first].a == 0) ++first;
        while (last > first && row[last - 1].a == 0) --last;
        entry.shownColumns[size_t(y)] = {first, last};
    }
}

void Presenter::BoxShownTexels(CachedTexture& entry) {
    gfx::PixelRect box;
    for (size_t y = 0; y < entry.shownColumns.size(); ++y) {
        const auto [first, last] = entry.shownColumns[y];
        if (first < last) box = box.Union({first, int(y), last, int(y) + 1});
    }
    entry.shownTexels = box;
}

std::optional<PixelRect> Presenter::ShownPart(const DrawCommand& command, const CachedTexture& texture,
                                              const PixelRect& area) const {
    if (software_ || !culling_ || command.vertices.size() != 4 || command.indices.size() != 6) return area;
    if (texture.shownTexels.Empty()) return std::nullopt;
    // An upright quad whose u follows x and v follows y (each corner on one of
    // two columns and two rows, with their texture coordinates).
    const auto& v = command.vertices;
    const Vertex& a = v[0];
    const Vertex* b = nullptr;
    for (const Vertex& c : v)
        if (c.position.x != a.position.x && c.position.y != a.position.y) b = &c;
    if (!b) return area;
    for (const Vertex& c : v) {
        const bool onA = c.position.x == a.position.x, onB = c.position.x == b->position.x;
        const bool rowA = c.position.y == a.position.y, rowB = c.position.y == b->position.y;
        if (!(onA || onB) || !(rowA || rowB)) return area;
        if (c.uv.x != (onA ? a.uv.x : b->uv.x) || c.uv.y != (rowA ? a.uv.y : b->uv.y)) return area;
        if (c.uv.x < 0 || c.uv.x > 1 || c.uv.y < 0 || c.uv.y > 1) return area;  // clamped when drawn
    }
    if (a.uv.x == b->uv.x || a.uv.y == b->uv.y) return area;
    // The visible box one texel wider on each side (bilinear sampling reaches
    // that far), in texture coordinates, then in target pixels.
    const gfx::PixelRect& t = texture.shownTexels;
    const float u0 = float(t.x0 - 1) / float(texture.width), u1 = float(t.x1 + 1) / float(texture.width);
    const float v0 = float(t.y0 - 1) / float(texture.height), v1 = float(t.y1 + 1) / float(texture.height);
    const auto toX = [&](float u) {
        return a.position.x + (u - a.uv.x) * (b->position.x - a.position.x) / (b->uv.x - a.uv.x);
    };
    const auto toY = [&](float w) {
        return a.position.y + (w - a.uv.y) * (b->position.y - a.position.y) / (b->uv.y - a.uv.y);
    };
    // A pixel more around it: the rasteriser's coverage of the cut edges.
    const PixelRect reach{std::floor(std::min(toX(u0), toX(u1))) - 1, std::floor(std::min(toY(v0), toY(v1))) - 1,
                          std::ceil(std::max(toX(u0), toX(u1))) + 1, std::ceil(std::max(toY(v0), toY(v1))) + 1};
    const PixelRect shown = area.Intersect(reach);
    if (shown.Empty()) return std::nullopt;
    return shown;
}

const Presenter::BakedMaterial& Presenter::Bake(const std::shared_ptr<const gfx::Material>& material,
                                                const std::shared_ptr<const gfx::Texture>& source) {
    std::erase_if(baked_, [](const BakedMaterial& b) { return b.material.expired() || b.source.expired(); });
    BakedMaterial* entry = nullptr;
    for (auto& b : baked_)
        if (b.material.lock() == material && b.source.lock() == source) entry = &b;
    if (!entry) {
        entry = &baked_.emplace_back();
        entry->material = material;
        entry->source = source;
    }
    if (!entry->output || entry->output->Width() != source->Width() || entry->output->Height() != source->Height())
        entry->output = std::make_shared<gfx::RenderTexture>(source->Width(), source->Height());
    // What the output depends on: a changed stamp (the material's or any of
    // its textures' revision) makes it again, at most once per drawn frame.
    uint64_t stamp = material->Revision() * 1000003u ^ source->Revision();
    for (const gfx::Texture* t : material->Textures())
        stamp = stamp * 31u + t->Revision() + uint64_t(reinterpret_cast<uintptr_t>(t));
    const bool stale = !entry->baked || entry->stamp != stamp;
    if (stale && entry->bakedFrame != renderCount_) {
        entry->output->SetFilterMode(source->GetFilterMode());
        // Passes see the target's pixels: start each frame's output from clear, not from the last one.
        entry->output->Create();
        gfx::RenderTexture& output = *entry->output;
        gfx::Parallel::ForRows(output.Width(), output.Height(), [&output](int y0, int y1) {
            std::fill_n(output.Row(y0), size_t(y1 - y0) * size_t(output.Width()), gfx::Color32{});
        });
        gfx::Graphics::Blit(*source, *entry->output, *material);
        entry->bakedFrame = renderCount_;
        entry->stamp = stamp;
        entry->baked = true;
        ++entry->runs;
        entry->output->SetName(source->Name() + " through " + material->GetShader()->Name());
    }
    return *entry;
}

std::shared_ptr<const gfx::Texture> Presenter::SourceOf(const DrawCommand& command, std::optional<uint64_t>& revision) {
    std::shared_ptr<const gfx::Texture> source = command.texture ? command.texture : gfx::Texture::White();
    if (!command.material) return source;
    try {
        const BakedMaterial& baked = Bake(command.material, source);
        revision = baked.runs;
        return baked.output;
    } catch (const std::exception& e) {
        Log::Error("Presenter", "Material on '{}' failed: {}", source->Name(), e.what());
        return nullptr;
    }
}

namespace {
bool OpaqueColors(const DrawCommand& command) {
    return std::all_of(command.vertices.begin(), command.vertices.end(),
                       [](const Vertex& v) { return ToSdl(v.color).a == 255; });
}

// The upright rectangles (quads as DrawCommand::AddQuad makes them) among the
// command's triangles.
void AddUprightQuads(const DrawCommand& command, std::vector<PixelRect>& out) {
    const auto& idx = command.indices;
    const int count = int(command.vertices.size());
    for (size_t t = 0; t + 5 < idx.size(); t += 6) {
        const int k[4] = {idx[t], idx[t + 1], idx[t + 2], idx[t + 5]};
        if (idx[t + 3] != k[0] || idx[t + 4] != k[2]) continue;
        if (std::any_of(std::begin(k), std::end(k), [&](int i) { return i < 0 || i >= count; })) continue;
        Vector2 p[4];
        for (int i = 0; i < 4; ++i) p[i] = command.vertices[size_t(k[i])].position;
        const bool upright = (p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x) ||
                             (p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y);
        if (!upright) continue;
        out.push_back({std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y), std::max(p[0].x, p[2].x),
                       std::max(p[0].y, p[2].y)});
    }
}

// What is left of `area` outside `cover` when that is a rectangle: a cover
// spanning the area's width cuts rows off its top or bottom, one spanning its
// height columns off a side. Otherwise the area stays as it is.
PixelRect Uncovered(PixelRect area, const PixelRect& cover) {
    if (cover.x0 <= area.x0 && cover.x1 >= area.x1) {
        if (cover.y0 <= area.y0 && cover.y1 > area.y0) area.y0 = std::min(cover.y1, area.y1);
        if (cover.y1 >= area.y1 && cover.y0 < area.y1) area.y1 = std::max(cover.y0, area.y0);
    }
    if (cover.y0 <= area.y0 && cover.y1 >= area.y1) {
        if (cover.x0 <= area.x0 && cover.x1 > area.x0) area.x0 = std::min(cover.x1, area.x1);
        if (cover.x1 >= area.x1 && cover.x0 < area.x1) area.x1 = std::max(cover.x0, area.x0);
    }
    return area;
}

// One color, no texture, no material: the same pixels however it is cut.
bool IsPlainShape(const DrawCommand& command) {
    if (command.material || (command.texture && command.texture != gfx::Texture::White())) return false;
    const SDL_Color first = ToSdl(command.vertices.front().color);
    return std::all_of(command.vertices.begin(), command.vertices.end(), [&](const Vertex& v) {
        const SDL_Color c = ToSdl(v.color);
        return c.r == first.r && c.g == first.g && c.b == first.b && c.a == first.a;
    });
}
}  // namespace

std::optional<PixelRect> Presenter::VisibleArea(const DrawCommand& command) const {
    if (command.indices.size() < 3 || command.vertices.empty()) return std::nullopt;
    // Straight-alpha blending with a source alpha of 0 leaves the target as it
    // was: a hidden screen faded to 0 or a transparent hit area draws nothing.
    if (std::none_of(command.vertices.begin(), command.vertices.end(),
                     [](const Vertex& v) { return ToSdl(v.color).a > 0; }))
        return std::nullopt;
    PixelRect bounds{command.vertices[0].position.x, command.vertices[0].position.y, command.vertices[0].position.x,
                     command.vertices[0].position.y};
    for (const Vertex& v : command.vertices) {
        bounds.x0 = std::min(bounds.x0, v.position.x);
        bounds.y0 = std::min(bounds.y0, v.position.y);
        bounds.x1 = std::max(bounds.x1, v.position.x);
        bounds.y1 = std::max(bounds.y1, v.position.y);
    }
    PixelRect visible{0, 0, float(width_), float(height_)};
    if (command.clip) visible = visible.Intersect(*command.clip);
    visible = visible.Intersect(bounds);
    if (visible.Empty()) return std::nullopt;
    return visible;
}

void Presenter::AddCovers(const DrawCommand& command, const PixelRect& visible) {
    if (command.material || !OpaqueColors(command)) return;
    const size_t before = covers_.size();
    AddUprightQuads(command, covers_);
    if (covers_.size() == before) return;
    const CachedTexture* texture = TextureFor(command.texture ? command.texture : gfx::Texture::White());
    if (!texture || !texture->opaque) {
        covers_.resize(before);
        return;
    }
    // A quad covers only what its clip lets it draw.
    for (size_t i = before; i < covers_.size(); ++i) covers_[i] = covers_[i].Intersect(visible);
}

void Presenter::DrawCommandNow(const DrawCommand& command, const PixelRect& area) {
    std::optional<uint64_t> revision;
    std::shared_ptr<const gfx::Texture> source = SourceOf(command, revision);
    if (!source) return;
    const CachedTexture* cached = TextureFor(source, revision);
    if (!cached) return;
    const std::optional<PixelRect> shown = ShownPart(command, *cached, area);
    if (!shown) {
        ++culled_;
        return;
    }
    // Accelerated renderers draw plain shapes without sampling a texture.
    const bool untextured = !software_ && source == gfx::Texture::White();
    const bool opaque = cached->opaque && OpaqueColors(command);
    if (cached->texture != batchTexture_ || opaque != batchOpaque_ || untextured != batchUntextured_) FlushBatch();
    batchTexture_ = cached->texture;
    batchOpaque_ = opaque;
    batchUntextured_ = untextured;
    batchSource_ = source;

    const PixelRect& clip = *shown;
    // SDL's software rasteriser needs tiles sized for the texture (see
    // GeometryClipper.h); accelerated ones only need what is on the target.
    const int tileSize = software_ ? GeometryClipper::TileSizeFor(source->Width(), source->Height()) : GeometryClipper::NoTiles;
    GeometryClipper::Clip(command.vertices, command.indices, clip, clippedVertices_, clippedIndices_, tileSize,
                          std::max(source->Width(), source->Height()));
}

void Presenter::FlushBatch() {
    if (clippedIndices_.empty() || !batchTexture_) {
        clippedVertices_.clear();
        clippedIndices_.clear();
        return;
    }
    sdlVertices_.resize(clippedVertices_.size());
    for (size_t i = 0; i < clippedVertices_.size(); ++i) {
        const Vertex& v = clippedVertices_[i];
        // SDL's software renderer neither wraps nor clamps: a coordinate outside
        // [0, 1] would read outside the texture, so it is clamped (as the GPU
        // renderers' clamp-to-edge does); the clipper's tile size relies on it.
        const float u = std::clamp(v.uv.x, 0.0f, 1.0f);
        const float w = std::clamp(software_ ? 1.0f - v.uv.y : v.uv.y, 0.0f, 1.0f);
        sdlVertices_[i] = SDL_Vertex{SDL_FPoint{v.position.x, v.position.y}, ToSdl(v.color), SDL_FPoint{u, w}};
    }
    const SDL_BlendMode blend = batchOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_Texture* texture = batchUntextured_ ? nullptr : batchTexture_;
    if (texture)
        SDL_SetTextureBlendMode(texture, blend);
    else
        SDL_SetRenderDrawBlendMode(renderer_, blend);
    if (SDL_RenderGeometry(renderer_, texture, sdlVertices_.data(), int(sdlVertices_.size()), clippedIndices_.data(),
                           int(clippedIndices_.size())) != 0) {
        Log::Error("Presenter", "Drawing '{}' failed: {}", batchSource_ ? batchSource_->Name() : std::string(), SDL_GetError());
    } else {
        triangles_ += int(clippedIndices_.size() / 3);
        ++geometryCalls_;
    }
    clippedVertices_.clear();
    clippedIndices_.clear();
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
    ++renderCount_;
    drawn_ = 0;
    triangles_ = 0;

    Camera* camera = Camera::Main();
    const SDL_Color clear = ToSdl(camera ? camera->m_backgroundColor : Color::Black());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    if (!camera) {
        if (!warnedNoCamera_) Log::Warning("Presenter", "No active camera: the world is not drawn");
        warnedNoCamera_ = true;
    } else {
        warnedNoCamera_ = false;
    }

    const Matrix4x4 worldToPixels =
        camera ? CameraToPixels(*camera, width_, height_) * camera->WorldToCameraMatrix() : Matrix4x4::Identity();
    drawList_.Clear();
    DrawContext context(drawList_, width_, height_, camera, worldToPixels);
    drawn_ = world_.System<RenderSystem>().Collect(context);
    // Neighbouring commands on one texture go to SDL as one batch.
    batchTexture_ = nullptr;
    geometryCalls_ = 0;
    uploadedRows_ = 0;
    clippedVertices_.clear();
    clippedIndices_.clear();
    // What cannot change a pixel is left out before any texture, material or
    // SDL work (which also keeps it from splitting a batch): walking back from
    // the top, each command keeps the part of its area that opaque upright
    // quads drawn later leave uncovered.
    const auto& commands = drawList_.Commands();
    areas_.assign(commands.size(), std::nullopt);
    covers_.clear();
    culled_ = 0;
    for (size_t i = commands.size(); i-- > 0;) {
        const DrawCommand& command = commands[i];
        if (!culling_) {
            PixelRect whole{0, 0, float(width_), float(height_)};
            areas_[i] = command.clip ? whole.Intersect(*command.clip) : whole;
            continue;
        }
        const std::optional<PixelRect> area = VisibleArea(command);
        PixelRect left = area.value_or(PixelRect{});
        for (const PixelRect& cover : covers_) left = Uncovered(left, cover);
        if (left.Empty()) {
            ++culled_;
            continue;
        }
        // Only a plain shape is drawn trimmed: cutting a textured one moves
        // where SDL's sampling steps from texel to texel.
        areas_[i] = IsPlainShape(command) ? left : *area;
        if (covers_.size() < MaxCovers) AddCovers(command, *area);
    }
    for (size_t i = 0; i < commands.size(); ++i)
        if (areas_[i]) DrawCommandNow(commands[i], *areas_[i]);
    FlushBatch();
    batchTexture_ = nullptr;
    batchSource_.reset();
    drawList_.Clear();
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
