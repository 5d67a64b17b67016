#pragma once
// The player's own drawings, made into pages by the import (game/imports) and
// listed by the album after the book's pages.
//
// They live apart from the shipped pages: each page in <data>/imported/<id>/
// (page.json beside its pictures), all listed by <data>/imported/index.json,
// and named by page ids of a range of their own (FirstIndex and up) that the
// book's positions never reach. So their progress and preview records never
// meet a shipped page's, in this release or a later one with more pages, and
// nothing stored for the shipped pages changes. They are always open, never
// reward pages, never handed out as gifts, and not counted as unlocked pages.
//
// A page's id is "imp-" and 16 hex digits of its drawing's content hash; its
// page id follows from it (PageOf), so a lost index is rebuilt exactly from
// the page folders. Ids from the index are checked before they name a folder.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/album/PageMetadata.h"
#include "game/contracts/PageID.h"

namespace game::coloring {
class PageData;
}

namespace game::album {

class IPageSource;

class ImportedPages {
public:
    static constexpr int32_t FirstIndex = 1'000'000'000;
    static constexpr int32_t IndexRange = 1'000'000'000;
    static constexpr int FormatVersion = 1;
    static constexpr const char* FolderName = "imported";
    static constexpr const char* IndexFileName = "index.json";

    struct Record {
        std::string id;     // the page's folder name
        std::string title;  // shown to the player only
        int32_t blobCount = 0;
        bool operator==(const Record&) const = default;
    };

    // The pages under `folder` (<data>/imported); reads nothing yet.
    explicit ImportedPages(std::filesystem::path folder);
    // <data folder>/imported, without creating anything.
    static std::filesystem::path DefaultFolder();

    static bool IsImported(PageID page) { return page.Index >= FirstIndex; }
    // "imp-" + 16 lowercase hex digits.
    static std::string IdOf(uint64_t contentHash);
    static bool IsValidId(const std::string& id);
    // The page id of an imported page's id; nothing for a malformed id.
    static std::optional<PageID> PageOf(const std::string& id);

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path PageFolder(const Record& record) const { return folder_ / record.id; }

    // The records of the index, in import order. A missing index is an empty
    // list; a damaged one is rebuilt from the page folders with a warning.
    const std::vector<Record>& Records() const;
    std::vector<PageID> PageIDs() const;
    const Record* Find(PageID page) const;
    const Record* FindId(const std::string& id) const;
    // Fails with an ArgumentOutOfRangeException for a page that is not listed.
    const PageMetadata& Metadata(PageID page) const;

    // Adds (or replaces, by id) a record and writes the whole index through a
    // temporary file, so a crash leaves the old index or the new one.
    void Add(const Record& record);
    // Forgets what was read, so the next question reads the index again.
    void Reload();

    // Loads the page's data now and hands it to `callback` (null when the
    // page is not listed or does not load, with the reason logged).
    void LoadPageData(PageID page, const std::function<void(std::shared_ptr<const coloring::PageData>)>& callback);
    // True for a page that LoadPageData handed out (it needs no asset release).
    bool Owns(const std::shared_ptr<const coloring::PageData>& page) const;

    // `inner` with the imported pages always open, no reward pages and
    // without unlock text; other pages go to `inner`, which never hears of
    // an imported one (so no page source records it).
    static std::shared_ptr<IPageSource> Decorate(std::shared_ptr<IPageSource> inner, std::shared_ptr<const ImportedPages> pages);

private:
    void EnsureRead() const;
    std::vector<Record> ReadIndex(bool& damaged) const;
    std::vector<Record> RebuildFromFolders() const;
    void WriteIndex(const std::vector<Record>& records) const;
    void SetRecords(std::vector<Record> records) const;

    std::filesystem::path folder_;
    mutable bool read_ = false;
    mutable std::vector<Record> records_;
    mutable std::map<int32_t, PageMetadata> metadata_;
    mutable std::map<int32_t, std::weak_ptr<const coloring::PageData>> loaded_;
};

}  // namespace game::album
