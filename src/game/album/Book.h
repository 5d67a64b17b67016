#pragma once
// The album: an asset listing the colorable pages in album order
// (content/pages/book.json). A page's PageID is its position in the list.
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/album/PageMetadata.h"
#include "game/contracts/PageID.h"

namespace engine {
class AssetLoader;
}
namespace game::coloring {
class PageData;
}

namespace game::album {

class ImportedPages;

class Book {
public:
    // The book's asset key.
    static constexpr const char* DefaultKey = "pages/book.json";

    // --- asset data ---
    std::vector<PageMetadata> m_pageMetas;

    int PageCount() const { return int(m_pageMetas.size()); }
    int RewardPageCount() const;
    std::vector<PageID> GetPageIDs() const;
    // The pages that are not reward pages, in album order.
    std::vector<PageID> GetFreePageIDs() const;
    // Fails with an ArgumentOutOfRangeException for an id outside the book
    // (and outside the imported pages).
    const PageMetadata& GetPageMetadata(PageID page) const;
    // The player's imported pages (read from the data folder when first asked).
    const std::shared_ptr<ImportedPages>& Imported() const;
    void SetImported(std::shared_ptr<ImportedPages> pages) { imported_ = std::move(pages); }
    // What the album lists: the book's pages, then the imported ones.
    std::vector<PageID> GetAlbumPageIDs() const;
    // Non-reward pages whose unlock level is at most `level`.
    int CountUnlockedPagesAt(int level) const;

    // Hands the page's data to `callback` on the main thread: inside this call
    // when the page's reference already holds a finished load, else once the
    // asset loader delivers it (null when the load failed). Every page handed
    // out goes back through Return(page).
    void LoadPageData(PageID id, std::function<void(std::shared_ptr<const coloring::PageData>)> callback);
    // Releases the load that the page's reference itself holds, if any.
    void Return(PageID id);
    // Gives back a page that LoadPageData handed out.
    void Return(const std::shared_ptr<const coloring::PageData>& page);

    // {"m_pageMetas": [...]}; fails with a ContentException naming `source`.
    static std::shared_ptr<Book> FromJson(const nlohmann::json& json, const std::string& source);
    static std::shared_ptr<Book> Load(const std::filesystem::path& file);
    // Makes the asset loader able to load books (idempotent).
    static void RegisterAssetType(engine::AssetLoader& loader);

private:
    mutable std::shared_ptr<ImportedPages> imported_;
};

}  // namespace game::album
