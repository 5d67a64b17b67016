/*
 * Answers questions about album pages and loads their data, sending each id either to the book's
 * own list or to the imported pages. The two kinds differ in ownership: the asset loader counts
 * users of the book's pages, so each page handed out must be given back, while imported pages need
 * no release.
 */
#include "game/album/Book.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/asset/AssetLoader.h"
#include "engine/asset/Assets.h"
#include "engine/base/Exceptions.h"
#include "game/album/ImportedPages.h"
#include "game/coloring/engine/PageData.h"

namespace game::album {

using coloring::PageData;

int Book::RewardPageCount() const {
    int count = 0;
    for (const auto& meta : m_pageMetas) count += meta.m_rewarded ? 1 : 0;
    return count;
}

std::vector<PageID> Book::GetPageIDs() const {
    std::vector<PageID> ids;
    for (int i = 0; i < PageCount(); ++i) ids.emplace_back(i);
    return ids;
}

std::vector<PageID> Book::GetFreePageIDs() const {
    std::vector<PageID> ids;
    for (int i = 0; i < PageCount(); ++i)
        if (!m_pageMetas[size_t(i)].m_rewarded) ids.emplace_back(i);
    return ids;
}

const PageMetadata& Book::GetPageMetadata(PageID page) const {
    // Imported ids are split off first because they are not positions in m_pageMetas.
    if (ImportedPages::IsImported(page)) return Imported()->Metadata(page);
    if (page.Index < 0 || page.Index >= PageCount()) throw engine::ArgumentOutOfRangeException("page", page.ToString());
    return m_pageMetas[size_t(page.Index)];
}

const std::shared_ptr<ImportedPages>& Book::Imported() const {
    // Made on first use inside a const method, which is why the member is mutable. A set given
    // earlier through SetImported is kept.
    if (!imported_) imported_ = std::make_shared<ImportedPages>(ImportedPages::DefaultFolder());
    return imported_;
}

std::vector<PageID> Book::GetAlbumPageIDs() const {
    std::vector<PageID> ids = GetPageIDs();
    for (PageID id : Imported()->PageIDs()) ids.push_back(id);
    return ids;
}

int Book::CountUnlockedPagesAt(int level) const {
    int count = 0;
    // With unlock levels 0, 3 and 5, the last on a reward page, level 3 gives 2 and level 9 still
    // gives 2.
    for (const auto& meta : m_pageMetas) count += (!meta.m_rewarded && meta.m_unlockLevel <= level) ? 1 : 0;
    return count;
}

void Book::LoadPageData(PageID id, std::function<void(std::shared_ptr<const PageData>)> callback) {
    if (ImportedPages::IsImported(id)) return Imported()->LoadPageData(id, callback);
    AssetReference& reference = GetPageMetadata(id).PageReference();
    engine::AssetLoader& loader = engine::AssetLoader::Current();
    // Comes before both loads below, so that the loader knows how to read a page.
    PageData::RegisterAssetType(loader);
    if (reference.IsValid() && reference.IsDone()) {
        // One more user of what the reference holds; the loader completes it at once.
        loader.LoadAsync<PageData>(reference.RuntimeKey());
        if (callback) callback(reference.Asset<PageData>());
        return;
    }
    loader.LoadAsync<PageData>(reference.RuntimeKey(), [callback = std::move(callback)](const engine::AssetResult<PageData>& r) {
        if (callback) callback(r.asset);
    });
}

void Book::Return(PageID id) {
    // Touches only the reference's own load. Users added by LoadPageData are given back through
    // the other overload.
    if (!ImportedPages::IsImported(id)) GetPageMetadata(id).PageReference().ReleaseAsset();
}

// Reads imported_ directly and not through Imported(), so giving back a page never creates the
// imported set.
void Book::Return(const std::shared_ptr<const PageData>& page) {
    // A failed load handed out nothing, so there is nothing to give back.
    // Imported pages are not the asset loader's.
    if (page && !(imported_ && imported_->Owns(page))) engine::Assets::ReleaseAsset(page);
}

std::shared_ptr<Book> Book::FromJson(const nlohmann::json& j, const std::string& source) {
    // The key is tested before it is read, because operator[] on a const JSON object must not be
    // used with a missing key.
    if (!j.is_object() || !j.contains("m_pageMetas") || !j["m_pageMetas"].is_array())
        throw engine::ContentException(fmt::format("{}: a book needs the list m_pageMetas", source));
    auto book = std::make_shared<Book>();
    const auto& metas = j["m_pageMetas"];
    // The position in the array becomes the PageID, so an entry inserted in the middle would
    // renumber the pages after it.
    for (size_t i = 0; i < metas.size(); ++i) book->m_pageMetas.push_back(PageMetadata::FromJson(metas[i], source, i));
    return book;
}

std::shared_ptr<Book> Book::Load(const std::filesystem::path& file) {
    return FromJson(engine::AssetLoader::ReadJson(file), file.string());
}

void Book::RegisterAssetType(engine::AssetLoader& loader) {
    if (loader.IsTypeRegistered<Book>()) return;
    loader.RegisterType<Book>("Book", [](const std::filesystem::path& file) { return Load(file); });
}

}  // namespace game::album
