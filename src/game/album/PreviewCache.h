#pragma once
// Snapshots of pages in progress, kept between runs as PNG files in the data
// folder: <data>/Previews/Main_<page>.png and Line_<page>.png. Holds nothing in
// memory; every question goes to the file system. Files are never deleted.
#include <filesystem>
#include <memory>

#include "game/album/PreviewData.h"
#include "game/contracts/PageID.h"

namespace game::album {

class PreviewCache {
public:
    static constexpr const char* MAIN_TEXTURE = "Main";
    static constexpr const char* LINE_TEXTURE = "Line";

    // <data folder>/Previews, resolved when the cache is made.
    PreviewCache();
    explicit PreviewCache(std::filesystem::path basePath) : basePath(std::move(basePath)) {}

    const std::filesystem::path& BasePath() const { return basePath; }
    std::filesystem::path PathOf(PageID page, const char* kind) const;

    // The "Main" or the "Line" file of the page exists.
    bool HasCachedPreview(PageID page) const;
    PreviewData GetCachedPreview(PageID page) const;
    // Creates the folder when needed; writes each texture that is present.
    void SetCachedPreview(PageID page, const PreviewData& previewData) const;

    // Absent when the file does not exist. A file that is not a readable
    // picture is logged and read as absent too, so a damaged snapshot falls
    // back to the line art instead of stopping the album.
    static std::shared_ptr<engine::gfx::Texture2D> LoadTexture(const std::filesystem::path& path);
    // Writes through a temporary file, so a crash never leaves half a picture.
    static void SaveTexture(const std::filesystem::path& path, const engine::gfx::Texture2D& texture);

private:
    std::filesystem::path basePath;
};

}  // namespace game::album
