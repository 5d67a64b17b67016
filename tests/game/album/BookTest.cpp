/*
 * Checks how a colouring book lists its pages, reads itself from JSON, keeps painting progress per
 * page and hands out page data through the asset loader. The plain tests use a six-page book built
 * in memory, small JSON texts and stored preferences. The loading tests set a fixture folder as
 * the content root and step a world until background work is done. Reference counts tie those
 * together: a successful page load adds one user of the asset, and returning the page data takes
 * one away.
 */
#include "game/album/Book.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <fstream>
#include <unordered_set>

#include "engine/asset/AssetLoader.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/ScopedDataFolder.h"
#include "game/album/Memory.h"
#include "game/album/PageProgress.h"
#include "game/coloring/engine/PageData.h"
#include "support/TempFolder.h"

using namespace game::album;
using game::coloring::PageData;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Unwraps the ids in list order, so that the matchers can compare them with plain numbers.
std::vector<int> Indices(const std::vector<PageID>& ids) {
    std::vector<int> out;
    for (PageID id : ids) out.push_back(id.Index);
    return out;
}

// Six pages; 2 and 5 are reward pages.
std::shared_ptr<Book> SixPages() {
    auto book = std::make_shared<Book>();
    // Both reward pages have low levels, 0 and -1, so a count that forgot to skip them would
    // already be wrong at levels -1 and 0.
    const int unlock[] = {0, 0, 0, 1, 3, -1};
    for (int i = 0; i < 6; ++i) {
        PageMetadata meta("pages/p" + std::to_string(i) + "/page.json");
        // Counts run from 10 to 15 and differ for each page, so a lookup that returned a
        // neighbour's record would show.
        meta.m_blobCount = 10 + i;
        meta.m_unlockLevel = unlock[i];
        meta.m_rewarded = i == 2 || i == 5;
        book->m_pageMetas.push_back(meta);
    }
    return book;
}

TEST(PageID, TextIsTheIndexAndIdentityIsTheIndex) {
    EXPECT_EQ(PageID(7).ToString(), "7");
    EXPECT_EQ(PageID(0).ToString(), "0");
    EXPECT_EQ(Memory::Key(PageID(7)), "PageProgress_7");
    EXPECT_EQ(PageID(3), PageID(3));
    EXPECT_NE(PageID(3), PageID(4));
    // Two equal ids must fall together in the set, which needs a hash that agrees with the
    // equality.
    std::unordered_set<PageID> set{PageID(1), PageID(1), PageID(2)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(Book, QueriesFollowTheListAndTheRewardFlags) {
    const auto book = SixPages();
    EXPECT_EQ(book->PageCount(), 6);
    EXPECT_EQ(book->RewardPageCount(), 2);
    EXPECT_THAT(Indices(book->GetPageIDs()), ElementsAre(0, 1, 2, 3, 4, 5));
    EXPECT_THAT(Indices(book->GetFreePageIDs()), ElementsAre(0, 1, 3, 4));
    EXPECT_EQ(book->GetPageMetadata(PageID(4)).BlobCount(), 14);
    EXPECT_EQ(book->GetPageMetadata(PageID(4)).UnlockedAfter(), 3);
    EXPECT_TRUE(book->GetPageMetadata(PageID(5)).IsRewarded());
    EXPECT_EQ(book->GetPageMetadata(PageID(3)).PageReference().AssetGUID(), "pages/p3/page.json");
    // The valid indices are 0 to 5, so 6 and -1 are the nearest misses on both sides.
    EXPECT_THROW(book->GetPageMetadata(PageID(6)), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(book->GetPageMetadata(PageID(-1)), engine::ArgumentOutOfRangeException);

    // Level 0 opens pages 0 and 1, level 1 adds page 3 and level 3 adds page 4, which gives 2, 3
    // and 4. Level 2 adds nothing, and 100 still stops at the four free pages.
    struct Case {
        int level, expected;
    };
    // Reward pages never count, whatever their unlock level (page 5 has -1).
    for (Case c : {Case{-1, 0}, Case{0, 2}, Case{1, 3}, Case{2, 3}, Case{3, 4}, Case{100, 4}})
        EXPECT_EQ(book->CountUnlockedPagesAt(c.level), c.expected) << c.level;

    const PageMetadata fresh("some-guid");
    EXPECT_EQ(fresh.PageReference().AssetGUID(), "some-guid");
    EXPECT_EQ(fresh.BlobCount(), 0);
    EXPECT_EQ(fresh.UnlockedAfter(), 0);
    EXPECT_FALSE(fresh.IsRewarded());
}

TEST(Book, ReadsTheShippedBookAndRejectsBadEntries) {
    const auto shipped = Book::Load(engine::Content::Root() / Book::DefaultKey);
    ASSERT_GT(shipped->PageCount(), 0);
    EXPECT_GT(shipped->GetPageMetadata(PageID(0)).BlobCount(), 0);
    EXPECT_GT(static_cast<int>(shipped->GetFreePageIDs().size()), 0);

    // Each text breaks one rule: the list has another key, an entry lacks its asset reference, a
    // count is text, a flag is a number. The third case puts the bad entry second and expects
    // index 1, so messages count entries from zero.
    struct Case {
        const char* text;
        const char* message;
    };
    for (Case c : {Case{R"({"pages": []})", "m_pageMetas"},
                   Case{R"({"m_pageMetas": [{"m_blobCount": 3}]})", "m_pageMetas[0] has no m_assetReference"},
                   Case{R"({"m_pageMetas": [{"m_assetReference": "a"}, {"m_assetReference": "b", "m_blobCount": "3"}]})",
                        "m_pageMetas[1]: 'm_blobCount' must be an integer"},
                   Case{R"({"m_pageMetas": [{"m_assetReference": "a", "m_rewarded": 1}]})", "m_rewarded is not a boolean"}}) {
        try {
            // The name given here must turn up in the message even though the JSON comes from
            // memory.
            Book::FromJson(nlohmann::json::parse(c.text), "book.json");
            ADD_FAILURE() << c.text;
        } catch (const engine::ContentException& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
            EXPECT_THAT(e.what(), HasSubstr("book.json"));
        }
    }
}

TEST(Book, ABrokenBookFileIsAContentErrorNamingTheFile) {
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "book.json";
    // The list is cut off, so the parser itself fails and Load has to turn that into a
    // ContentException. The temporary stream closes at the end of this statement, so the text is
    // on disk before Load reads it.
    std::ofstream(file) << R"({"m_pageMetas": [)";
    try {
        Book::Load(file);
        ADD_FAILURE() << "a broken book loaded";
    } catch (const engine::ContentException& e) {
        EXPECT_THAT(e.what(), HasSubstr(file.string() + ": invalid JSON"));
    }
}

TEST(Book, DamagedBooksFailNamingTheFileAndTheMember) {
    const std::filesystem::path damaged = std::filesystem::path(GAME_FIXTURES_DIR) / "damaged";
    // The integers are chosen against silent narrowing: cut to 32 bits, 4294967299 would become 3
    // and -4294967296 would become 0, both of which look valid. The range check therefore has to
    // see the full value. 1e400 is beyond a double and already fails in the parser.
    const std::pair<const char*, const char*> cases[] = {
        {"book-1e400.json", "book-1e400.json: invalid JSON: number overflow parsing '1e400'"},
        {"book-blobcount-4294967299.json", "m_pageMetas[0]: 'm_blobCount' must be an integer from 0 to 16777216, not 4294967299"},
        {"book-unlock-minus-4294967296.json", "m_pageMetas[0]: 'm_unlockLevel' must be an integer from -2147483648 to 2147483647, not -4294967296"},
    };
    for (auto [file, message] : cases) {
        try {
            Book::Load(damaged / file);
            ADD_FAILURE() << file << " was accepted";
        } catch (const engine::ContentException& e) {
            EXPECT_THAT(e.what(), HasSubstr(message));
            EXPECT_THAT(e.what(), HasSubstr(file));
        }
    }
}

TEST(PageProgress, TextHasOneCharacterPerBlob) {
    PageProgress three(3);
    EXPECT_EQ(three.ToString(), "000");
    EXPECT_EQ(three.Count(), 3);
    EXPECT_TRUE(three.IsUntouched());
    EXPECT_FALSE(three.IsFinished());
    three.SetState(1, true);
    EXPECT_EQ(three.ToString(), "010");
    EXPECT_TRUE(three[1]);
    EXPECT_FALSE(three[0]);
    EXPECT_FALSE(three.IsUntouched());
    three.SetState(1, false);
    EXPECT_EQ(three.ToString(), "000");

    // With no blobs both answers are true at once: nothing is painted and nothing is left to
    // paint.
    const PageProgress none(0);
    EXPECT_TRUE(none.IsUntouched());
    EXPECT_TRUE(none.IsFinished());

    const PageProgress stored(std::string_view("00110"));
    EXPECT_EQ(stored.Count(), 5);
    EXPECT_EQ(stored.ToString(), "00110");
    EXPECT_TRUE(stored[2]);
    EXPECT_TRUE(stored[3]);
    EXPECT_FALSE(stored[4]);
    EXPECT_TRUE(PageProgress(std::string_view("111")).IsFinished());
    // Stored text is taken as it is, even with characters of neither kind.
    const PageProgress odd(std::string_view("1x0"));
    // The 'x' reads as not painted through the index operator. The '1' alone rules out untouched,
    // and the '0' alone rules out finished.
    EXPECT_EQ(odd.ToString(), "1x0");
    EXPECT_FALSE(odd.IsFinished());
    EXPECT_FALSE(odd.IsUntouched());
    EXPECT_FALSE(odd[1]);

    // The stored text has five characters, so 5 is the first index past its end.
    EXPECT_THROW(stored[5], engine::IndexOutOfRangeException);
    EXPECT_THROW(three.SetState(-1, true), engine::IndexOutOfRangeException);
    // Saved progress consists of these characters, so changing either one would change the meaning
    // of texts already stored.
    EXPECT_EQ(PageProgress::Painted, '1');
    EXPECT_EQ(PageProgress::Clean, '0');
}

TEST(Memory, LoadsSavedProgressOrAFreshOneWithoutStoringIt) {
    engine::ScopedDataFolder data;
    engine::World world;
    const Memory memory(SixPages());

    const PageProgress fresh = memory.Load(PageID(3));
    // Page 3 has 10 + 3 blobs, so a fresh progress takes its length from the book's record.
    EXPECT_EQ(fresh.ToString(), std::string(13, '0'));
    EXPECT_FALSE(engine::Prefs::HasKey("PageProgress_3"));

    PageProgress progress(13);
    progress.SetState(0, true);
    progress.SetState(12, true);
    memory.Save(PageID(3), progress);
    // Blobs 0 and 12 become the first and last of thirteen characters: the place in the text is
    // the blob index.
    EXPECT_EQ(engine::Prefs::GetString("PageProgress_3"), "1000000000001");
    EXPECT_EQ(memory.Load(PageID(3)).ToString(), "1000000000001");
    EXPECT_EQ(memory.Load(PageID(4)).ToString(), std::string(14, '0')) << "other pages are their own";

    // A stored text of another length than the page's blob count is used as it is.
    engine::Prefs::SetString("PageProgress_0", "11");
    EXPECT_EQ(memory.Load(PageID(0)).Count(), 2);
}

// ---- Loading pages through the asset loader ----------------------------------------------

class BookLoadingTest : public ::testing::Test {
protected:
    // Read while the fixture is constructed, before SetUp replaces the global root, so TearDown
    // can put the old one back.
    std::filesystem::path previousRoot = engine::Content::Root();
    std::unique_ptr<engine::World> world;
    std::shared_ptr<Book> book;
    const engine::AssetKey tinyKey{"tiny/page.json"};

    void SetUp() override {
        // The root changes before the world and its loader exist, so relative keys are looked up
        // in the fixture folder.
        engine::Content::SetRoot(std::filesystem::path(GAME_FIXTURES_DIR) / "coloring");
        world = std::make_unique<engine::World>();
        auto init = Loader().InitializeAsync();
        Step(init);
        // The book itself is a content asset.
        Book::RegisterAssetType(Loader());
        auto bookLoad = Loader().LoadAsync<Book>("book.json");
        Step(bookLoad);
        ASSERT_TRUE(bookLoad->Result().Succeeded()) << bookLoad->Result().error;
        book = bookLoad->Asset();
    }
    void TearDown() override {
        // The world goes first, while the root it was working with is still set.
        world.reset();
        engine::Content::SetRoot(previousRoot);
    }

    engine::AssetLoader& Loader() { return world->System<engine::AssetLoader>(); }
    // A failed ASSERT in this helper leaves just the helper: a timeout marks the test as failed,
    // but the caller carries on.
    template <typename Op>
    void Step(const Op& op) {
        ASSERT_TRUE(world->RunUntil(
            [&] {
                // Blocking until background work is finished keeps the outcome independent of
                // thread speed.
                Loader().WaitForWorkers();
                return op->IsDone();
            },
            5));
    }
    void StepUntil(const std::function<bool()>& done) {
        ASSERT_TRUE(world->RunUntil(
            [&] {
                Loader().WaitForWorkers();
                return done();
            },
            5));
    }
};

TEST_F(BookLoadingTest, APageLoadsLaterAndGoesBackThroughReturn) {
    ASSERT_EQ(book->PageCount(), 2);
    std::shared_ptr<const PageData> page;
    int calls = 0;
    book->LoadPageData(PageID(0), [&](std::shared_ptr<const PageData> p) {
        ++calls;
        page = std::move(p);
    });
    EXPECT_EQ(calls, 0) << "a first load completes in a later frame";
    StepUntil([&] { return calls > 0; });
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(page);
    // The book's record and the page file state the blob count separately, and the two must agree.
    EXPECT_EQ(page->AllBlobColors().size(), size_t(book->GetPageMetadata(PageID(0)).BlobCount()));
    EXPECT_EQ(Loader().ReferenceCount(tinyKey), 1);

    // Loaded already: the loader completes the next request inside the call.
    std::shared_ptr<const PageData> again;
    book->LoadPageData(PageID(0), [&](std::shared_ptr<const PageData> p) { again = std::move(p); });
    // Both requests give the same object, yet each counts as a user and needs its own Return.
    EXPECT_EQ(again, page);
    EXPECT_EQ(Loader().ReferenceCount(tinyKey), 2);

    engine::ScopedLogCapture cap;
    book->Return(again);
    EXPECT_EQ(Loader().ReferenceCount(tinyKey), 1);
    book->Return(PageID(0));  // the reference holds no load of its own: nothing happens
    EXPECT_EQ(Loader().ReferenceCount(tinyKey), 1);
    book->Return(page);
    // The last Return unloads the page for the loader, although the test's own pointers still keep
    // the data alive.
    EXPECT_FALSE(Loader().IsLoaded(tinyKey));
    EXPECT_EQ(cap->Count(engine::LogLevel::Error), 0u);
}

TEST_F(BookLoadingTest, APageHeldByItsReferenceIsHandedOutAtOnce) {
    AssetReference& reference = book->GetPageMetadata(PageID(0)).PageReference();
    // The reference is loaded directly, before any LoadPageData call, so the test registers the
    // type itself.
    PageData::RegisterAssetType(Loader());
    auto own = reference.LoadAssetAsync<PageData>();
    Step(own);
    ASSERT_TRUE(reference.IsDone());
    EXPECT_EQ(Loader().ReferenceCount(tinyKey), 1);

    std::shared_ptr<const PageData> page;
    book->LoadPageData(PageID(0), [&](std::shared_ptr<const PageData> p) { page = std::move(p); });
    EXPECT_EQ(page, own->Asset()) << "called back before LoadPageData returned, with the reference's asset";
    EXPECT_EQ(Loader().ReferenceCount(tinyKey), 2) << "one more user counted";

    book->Return(page);
    EXPECT_EQ(Loader().ReferenceCount(tinyKey), 1);
    // Here the reference does hold a load of its own, so returning by id releases it and takes the
    // count from 1 to 0.
    book->Return(PageID(0));
    EXPECT_FALSE(reference.IsValid());
    EXPECT_FALSE(Loader().IsLoaded(tinyKey));
}

TEST_F(BookLoadingTest, AFailedLoadHandsOutNothing) {
    bool called = false;
    // Starts as a real object, so the null check below proves that the callback delivered null.
    std::shared_ptr<const PageData> page = std::make_shared<PageData>();
    engine::ScopedLogCapture cap;
    book->LoadPageData(PageID(1), [&](std::shared_ptr<const PageData> p) {
        called = true;
        page = std::move(p);
    });
    // The callback has to come for a failed load too, or a caller waiting for it would wait
    // forever.
    StepUntil([&] { return called; });
    EXPECT_EQ(page, nullptr);
    book->Return(page);
    EXPECT_EQ(cap->Count(engine::LogLevel::Error), 0u) << "giving back nothing is not an error";
}

}  // namespace
