// The imported pages as the album sees them: their records and index, the
// book that lists them after its own pages, and the source that keeps them open.
#include "game/album/ImportedPages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/base/Log.h"
#include "game/album/Book.h"
#include "game/album/IPageSource.h"
#include "game/album/PageMetadata.h"
#include "support/TempFolder.h"

namespace {

using game::album::Book;
using game::album::ImportedPages;
using game::album::IPageSource;
using game::album::PageID;
using game::album::PageMetadata;
using Record = ImportedPages::Record;

// Creates missing parent folders and replaces an existing file. Binary mode keeps the bytes as
// given, and the temporary stream closes at the end of its statement, so the text can be read back
// at once.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A page folder as the import leaves it (only page.json matters here).
void MakePageFolder(const std::filesystem::path& folder, const Record& r) {
    // The title goes into the JSON unescaped, so it must contain no quotes or backslashes.
    WriteText(folder / r.id / "page.json",
              R"({"format": 1, "id": ")" + r.id + R"(", "title": ")" + r.title + R"(", "blobCount": )" + std::to_string(r.blobCount) + "}");
}

// Listens for as long as it lives, so it holds just the messages logged after its creation. The
// sink is initialised before the constructor body runs, although it is declared below it.
struct LogCapture {
    LogCapture() { engine::Log::AddSink(sink); }
    ~LogCapture() { engine::Log::RemoveSink(sink); }
    std::shared_ptr<engine::CapturingLogSink> sink = std::make_shared<engine::CapturingLogSink>();
};

class ImportedPagesTest : public testing::Test {
protected:
    testing_support::TempFolder temp{"imported-pages"};
    // The path is not created here, and the test without an index relies on that.
    std::filesystem::path folder = temp.Path() / "imported";
    // By id text boat sorts before kite, by page number kite comes first. The rebuild test can
    // therefore tell the two orders apart.
    const Record kite{ImportedPages::IdOf(0xd3001431945da29aull), "Kite", 8};
    const Record boat{ImportedPages::IdOf(0x0123456789abcdefull), "Boat", 12};
};

TEST_F(ImportedPagesTest, IdsComeFromTheHashAndNameAPageOutsideTheBook) {
    EXPECT_EQ(kite.id, "imp-d3001431945da29a");
    // Saved progress is keyed by the page index, so a different mapping from id to number would
    // separate stored painting from its drawing.
    EXPECT_EQ(ImportedPages::PageOf(kite.id), PageID(1177911962));
    EXPECT_TRUE(ImportedPages::IsImported(*ImportedPages::PageOf(boat.id)));
    EXPECT_FALSE(ImportedPages::IsImported(PageID(11)));
    // The id becomes a folder name, so nothing but the prefix and sixteen lower-case hex digits
    // may pass. The list tries 0, 15 and 17 digits, upper case, and path separators before, inside
    // and after the digits.
    for (const std::string bad : {"", "imp-", "imp-d3001431945da29", "imp-d3001431945da29a0", "imp-D3001431945DA29A", "../imp-d3001431945da29a",
                                  "imp-d3001431945da/9a", "kite", "imp-d3001431945da29a/.."})
        EXPECT_FALSE(ImportedPages::PageOf(bad)) << bad;
}

TEST_F(ImportedPagesTest, RecordsSurviveAReadInImportOrder) {
    // The folders are needed because reading the index drops entries that have none.
    for (const Record& r : {kite, boat}) MakePageFolder(folder, r);
    ImportedPages pages(folder);
    pages.Add(kite);
    pages.Add(boat);
    pages.Add({kite.id, "Kite again", 8});  // the same page replaced, not repeated

    // A second object over the same folder reads from disk, so it sees what Add wrote. The
    // replaced kite keeps its first place, although it was added last.
    ImportedPages again(folder);
    ASSERT_EQ(again.Records().size(), 2u);
    EXPECT_EQ(again.Records()[0], (Record{kite.id, "Kite again", 8}));
    EXPECT_EQ(again.Records()[1], boat);
    EXPECT_EQ(again.PageIDs(), (std::vector<PageID>{*ImportedPages::PageOf(kite.id), *ImportedPages::PageOf(boat.id)}));
    EXPECT_EQ(again.Metadata(*ImportedPages::PageOf(boat.id)).BlobCount(), 12);
    EXPECT_FALSE(std::filesystem::exists(folder / "index.json.tmp"));
    // The number lies in the imported range but belongs to no record, and must throw instead of
    // giving empty metadata.
    EXPECT_THROW(again.Metadata(PageID(ImportedPages::FirstIndex + 5)), engine::ArgumentOutOfRangeException);
}

TEST_F(ImportedPagesTest, NoIndexMeansNoPagesAndNothingWritten) {
    ImportedPages pages(folder);
    EXPECT_TRUE(pages.Records().empty());
    // Looking for pages must not create the folder.
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(ImportedPagesTest, ADamagedIndexIsRebuiltFromThePageFoldersWithAWarning) {
    // The index is in turn cut off, not JSON, of another format number, with an object for its
    // list, an array at the top, and empty. All six must end in the same rebuild.
    for (const std::string damaged : {"{\"format\": 1, \"pages\": [", "not json at all", "{\"format\": 7, \"pages\": []}",
                                      "{\"format\": 1, \"pages\": {}}", "[1, 2, 3]", ""}) {
        // Each round starts afresh, because the round before has left a repaired index behind.
        std::filesystem::remove_all(folder);
        for (const Record& r : {kite, boat}) MakePageFolder(folder, r);
        WriteText(folder / "not-a-page" / "page.json", "{}");  // a folder of another name is not a page
        WriteText(folder / "index.json", damaged);
        // Attached before the pages are constructed, since the constructor does the reading and
        // logs the warning.
        LogCapture log;
        ImportedPages pages(folder);
        ASSERT_EQ(pages.Records().size(), 2u) << damaged;
        EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Warning, "is damaged: rebuilt from the page folders (2 page(s))")) << damaged;
        // The pages' own order, and an index that reads cleanly next time.
        EXPECT_EQ(pages.Records()[0].id, kite.id);  // page 1177911962
        EXPECT_EQ(pages.Records()[1].id, boat.id);  // page 1216486895
        EXPECT_EQ(pages.Records()[1], boat);
        LogCapture later;
        // This object reads the index that the rebuild has just written; a second warning would
        // mean that the repair was not stored.
        EXPECT_EQ(ImportedPages(folder).Records(), pages.Records());
        EXPECT_EQ(later.sink->Count(engine::LogLevel::Warning), 0u) << damaged;
    }
}

TEST_F(ImportedPagesTest, EntriesThatNameNoPageOfOursAreLeftOut) {
    MakePageFolder(folder, kite);
    // An index edited by hand: paths instead of ids, a page twice, a page whose folder is gone, bad counts.
    WriteText(folder / "index.json", R"({"format": 1, "pages": [
        {"id": "../../outside", "title": "x", "blobCount": 3},
        {"id": "/etc", "title": "x", "blobCount": 3},
        {"id": "imp-d3001431945da29a", "title": "Kite", "blobCount": 8},
        {"id": "imp-d3001431945da29a", "title": "Twice", "blobCount": 8},
        {"id": "imp-0123456789abcdef", "title": "Gone", "blobCount": 12},
        {"id": "imp-1111111111111111", "title": "x", "blobCount": -4},
        {"title": "no id", "blobCount": 2}]})");
    LogCapture log;
    ImportedPages pages(folder);
    // Seven entries leave one record: two ids are paths, the fourth repeats the third, the fifth
    // has no folder, the sixth has a negative count and the last has no id. The first use of an id
    // wins here, so the title is Kite, whereas Add lets the later record replace the earlier.
    ASSERT_EQ(pages.Records().size(), 1u);
    EXPECT_EQ(pages.Records()[0], kite);
    EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Warning, "ignoring the entry"));
    EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Warning, "'imp-0123456789abcdef' has no folder"));
    // A bad id is skipped when it comes from the index, but it is an error when a caller passes it
    // to Add.
    EXPECT_THROW(pages.Add({"../../outside", "x", 3}), engine::ArgumentException);
}

// Answers the opposite of what an imported page should get: locked, rewarded and with a text. A
// question passed on by mistake shows in the answer as well as in the count.
class CountingSource : public IPageSource {
public:
    int asked = 0;
    bool IsUnlocked(PageID) override { return ++asked, false; }
    bool IsRewarded(PageID) override { return ++asked, true; }
    std::string GetUnlockText(PageID) override { return ++asked, "LEVEL 4"; }
};

TEST_F(ImportedPagesTest, ImportedPagesAreOpenWithoutAskingTheAlbumsSource) {
    MakePageFolder(folder, kite);
    auto pages = std::make_shared<ImportedPages>(folder);
    pages->Add(kite);
    auto inner = std::make_shared<CountingSource>();
    auto source = ImportedPages::Decorate(inner, pages);
    const PageID imported = *ImportedPages::PageOf(kite.id);
    EXPECT_TRUE(source->IsUnlocked(imported));
    EXPECT_FALSE(source->IsRewarded(imported));
    EXPECT_EQ(source->GetUnlockText(imported), "");
    // The album's source (which records every page it opens) never hears of it.
    EXPECT_EQ(inner->asked, 0);
    EXPECT_FALSE(source->IsUnlocked(PageID(3)));
    EXPECT_TRUE(source->IsRewarded(PageID(3)));
    EXPECT_EQ(source->GetUnlockText(PageID(3)), "LEVEL 4");
    // One question for each of the three calls about page 3, each passed on once.
    EXPECT_EQ(inner->asked, 3);
}

TEST_F(ImportedPagesTest, TheBookListsImportedPagesLastAndCountsThemNowhereElse) {
    MakePageFolder(folder, kite);
    auto pages = std::make_shared<ImportedPages>(folder);
    pages->Add(kite);
    Book book;
    // The new entries have default metadata: unlock level 0 and no reward flag.
    book.m_pageMetas.resize(3);
    book.m_pageMetas[1].m_rewarded = true;
    book.SetImported(pages);
    const PageID imported = *ImportedPages::PageOf(kite.id);

    EXPECT_EQ(book.GetAlbumPageIDs(), (std::vector<PageID>{PageID(0), PageID(1), PageID(2), imported}));
    // Gifts, unlock counts and the stored-data upgrade keep to the book's own pages.
    EXPECT_EQ(book.PageCount(), 3);
    EXPECT_EQ(book.GetPageIDs().size(), 3u);
    EXPECT_EQ(book.GetFreePageIDs(), (std::vector<PageID>{PageID(0), PageID(2)}));
    // Three pages less one reward page give 2; the imported page is open but not counted.
    EXPECT_EQ(book.CountUnlockedPagesAt(100), 2);
    EXPECT_EQ(book.GetPageMetadata(imported).BlobCount(), 8);
    EXPECT_FALSE(book.GetPageMetadata(imported).IsRewarded());
    // The imported page is fourth in the album list, but that does not make it index 3.
    EXPECT_THROW(book.GetPageMetadata(PageID(3)), engine::ArgumentOutOfRangeException);
}

}  // namespace
