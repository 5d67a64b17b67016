/*
 * Stores and reads a page's two pictures as separate PNG files. The paths come from PathOf, so
 * that saving, loading and the existence test agree on the names. Reading is forgiving: a missing
 * or damaged file becomes a null texture. Writing is not: a folder that cannot be made or a rename
 * that fails throws.
 */
#include "game/album/PreviewCache.h"

#include <system_error>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/gfx/Png.h"
#include "engine/prefs/DataFolder.h"

namespace game::album {

namespace fs = std::filesystem;

namespace {
// A preview is 256 x 512; anything much larger in the folder is not ours.
constexpr uint64_t MaxPreviewPixels = uint64_t(2048) * 2048;
}  // namespace

PreviewCache::PreviewCache() : basePath(engine::DataFolder::Path() / "Previews") {}

fs::path PreviewCache::PathOf(PageID page, const char* kind) const {
    return basePath / (std::string(kind) + "_" + page.ToString() + ".png");
}

bool PreviewCache::HasCachedPreview(PageID page) const {
    // With an error_code, a failed file system query reads as "not there" instead of throwing. One
    // of the two files is enough, so true does not promise that both textures will load.
    std::error_code ec;
    return fs::exists(PathOf(page, MAIN_TEXTURE), ec) || fs::exists(PathOf(page, LINE_TEXTURE), ec);
}

PreviewData PreviewCache::GetCachedPreview(PageID page) const {
    return {LoadTexture(PathOf(page, MAIN_TEXTURE)), LoadTexture(PathOf(page, LINE_TEXTURE))};
}

void PreviewCache::SetCachedPreview(PageID page, const PreviewData& previewData) const {
    std::error_code ec;
    fs::create_directories(basePath, ec);
    if (ec) throw engine::Exception("[PreviewCache] cannot create " + basePath.string() + ": " + ec.message());
    // A null texture is skipped, not erased: a picture saved earlier under that name stays, and
    // GetCachedPreview will still return it.
    if (previewData.MainTexture) SaveTexture(PathOf(page, MAIN_TEXTURE), *previewData.MainTexture);
    if (previewData.LineTexture) SaveTexture(PathOf(page, LINE_TEXTURE), *previewData.LineTexture);
}

std::shared_ptr<engine::gfx::Texture2D> PreviewCache::LoadTexture(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return nullptr;
    try {
        return std::make_shared<engine::gfx::Texture2D>(
            engine::gfx::Png::Load(path, engine::gfx::PngLimits::MaxPixels(MaxPreviewPixels)));
    } catch (const std::exception& e) {
        engine::Log::Warning("PreviewCache", std::string("ignoring unreadable preview: ") + e.what());
        return nullptr;
    }
}

void PreviewCache::SaveTexture(const fs::path& path, const engine::gfx::Texture2D& texture) {
    // The suffix is appended, as in Main_x.png.tmp, so the temporary file lies in the same folder
    // and the rename never crosses file systems.
    fs::path temporary = path;
    temporary += ".tmp";
    // A cache: fast compression is plenty.
    engine::gfx::Png::Save(temporary, texture, {.compressionLevel = 1, .dropOpaqueAlpha = true});
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) throw engine::Exception("[PreviewCache] cannot write " + path.string() + ": " + ec.message());
}

}  // namespace game::album
