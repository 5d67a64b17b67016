/*
 * Checks when an album page counts as open under each unlock mode, and that a page once open stays
 * open. The factory builds a real source, which decides from the book and the player's progress,
 * and wraps it in a memory source that stores opened pages as gifts in that same progress. The
 * tests change the shared fake progress after the source is built and ask again, so answers must
 * come from the live values. Asking is not free of effects: a first positive answer adds a gift,
 * so the order of the questions shapes the gift list the later checks read.
 */
#include "game/album/PageSourceFactory.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/prefs/DataFolder.h"
#include "game/album/Book.h"
#include "game/album/PageSourceFromGameCompletion.h"
#include "game/album/PageSourceFromLevels.h"
#include "game/album/PageSourceFromNowhere.h"
#include "game/album/PageSourceMemory.h"
#include "game/contracts/Orvek.h"
#include "sdk/SdkOptions.h"
#include "support/FakeUserProgress.h"
#include "support/GameTestSupport.h"

#include <fstream>

using namespace game::album;
using game::progress::AlbumUnlock;
using testing_support::FakeUserProgress;

namespace {

// Page 0 opens at level 0, page 1 at level 4, page 2 is a reward page at level 9.
std::shared_ptr<Book> ThreePages() {
    auto book = std::make_shared<Book>();
    const int unlock[] = {0, 4, 9};
    for (int i = 0; i < 3; ++i) {
        PageMetadata meta("pages/p" + std::to_string(i) + "/page.json");
        meta.m_blobCount = 5;
        meta.m_unlockLevel = unlock[i];
        meta.m_rewarded = i == 2;
        book->m_pageMetas.push_back(meta);
    }
    return book;
}

// Gives each test a fresh book and progress. A source keeps the progress it was made with, so a
// test that replaces the progress member has to make its source afterwards.
class PageSourceTest : public testing_support::GameTestBase, public ::testing::Test {
protected:
    std::shared_ptr<Book> book = ThreePages();
    std::shared_ptr<FakeUserProgress> progress = std::make_shared<FakeUserProgress>();

    std::shared_ptr<IPageSource> Make(AlbumUnlock mode) {
        // Both layers get the same progress object: the inner source reads levels and completion
        // from it, the outer one reads and writes its gift list.
        return PageSourceFactory::MakeSourceMemory(PageSourceFactory::MakeRealSource(book, progress, mode), progress);
    }
};

TEST_F(PageSourceTest, FactoryMakesTheSourceOfEachModeAndRefusesOthers) {
    EXPECT_NE(dynamic_cast<PageSourceFromNowhere*>(PageSourceFactory::MakeRealSource(book, progress, AlbumUnlock::NotAvailable).get()), nullptr);
    EXPECT_NE(dynamic_cast<PageSourceFromLevels*>(PageSourceFactory::MakeRealSource(book, progress, AlbumUnlock::ByLevels).get()), nullptr);
    // Daily gifts share the type of the unavailable mode, since neither opens a page by itself;
    // pages there open only through the gift list.
    EXPECT_NE(dynamic_cast<PageSourceFromNowhere*>(PageSourceFactory::MakeRealSource(book, progress, AlbumUnlock::ByDailyGifts).get()), nullptr);
    EXPECT_NE(dynamic_cast<PageSourceFromGameCompletion*>(PageSourceFactory::MakeRealSource(book, progress, AlbumUnlock::ByGameCompletion).get()), nullptr);
    // Numbers cast from outside the enum must throw instead of falling back to some mode.
    EXPECT_THROW(PageSourceFactory::MakeRealSource(book, progress, AlbumUnlock(4)), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(PageSourceFactory::MakeRealSource(book, progress, AlbumUnlock(-1)), engine::ArgumentOutOfRangeException);
}

TEST_F(PageSourceTest, TheAlbumsSourceFollowsTheConfigurationAndRemembers) {
    // The default configuration is the levels mode: page 0 opens at level 0.
    auto levels = PageSourceFactory::MakePageSource(book, progress);
    EXPECT_NE(dynamic_cast<PageSourceMemory*>(levels.get()), nullptr);
    EXPECT_TRUE(levels->IsUnlocked(PageID(0)));
    EXPECT_FALSE(levels->IsUnlocked(PageID(1)));

    const auto file = std::filesystem::path(engine::DataFolder::Path()) / "gifts.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // SDK reads it.
    std::ofstream(file) << R"({"gameplay_album": 1, "gameplay_daily_gifts": 1})";
    Restart();  // the SDK reads its configuration once per world
    sdk::SdkOptions options;
    options.initSeconds = 0;
    options.gameConfig = file;
    sdk::SdkOptions::Override(options);
    game::ads::Orvek::init({"test"});
    // The levels source above answered yes for page 0 and so stored it as a gift. With the old
    // progress page 0 would still be open below, whatever the new mode says.
    progress = std::make_shared<FakeUserProgress>();
    auto gifts = PageSourceFactory::MakePageSource(book, progress);
    EXPECT_FALSE(gifts->IsUnlocked(PageID(0)));
    EXPECT_TRUE(gifts->IsRewarded(PageID(2)));
}

TEST_F(PageSourceTest, ByLevelsOpensAtTheUnlockLevelAndRemembersAcrossModes) {
    auto source = Make(AlbumUnlock::ByLevels);
    // One short of page 1's level: 3 is below 4, so page 1 stays closed, while page 0 needs only
    // level 0.
    progress->lastUnlockedIndex = 3;
    EXPECT_TRUE(source->IsUnlocked(PageID(0)));
    EXPECT_FALSE(source->IsUnlocked(PageID(1)));
    EXPECT_EQ(source->GetUnlockText(PageID(1)), "LEVEL 4");
    EXPECT_EQ(source->GetUnlockText(PageID(0)), "LEVEL 0");
    // A reward page counts as open from the start and says so.
    EXPECT_TRUE(source->IsUnlocked(PageID(2)));
    EXPECT_TRUE(source->IsRewarded(PageID(2)));
    EXPECT_FALSE(source->IsRewarded(PageID(1)));

    progress->lastUnlockedIndex = 4;
    // Taken after the questions above because those already stored pages 0 and 2; only the store
    // for page 1 may be counted here.
    const int storesBefore = progress->giftStores;
    // Level 4 is reached exactly, so the limit is inclusive.
    EXPECT_TRUE(source->IsUnlocked(PageID(1)));
    EXPECT_EQ(progress->giftStores, storesBefore + 1);
    // A second question stores nothing more.
    EXPECT_TRUE(source->IsUnlocked(PageID(1)));
    EXPECT_EQ(progress->giftStores, storesBefore + 1);

    // The page stays open when the configuration moves to daily gifts.
    auto gifts = Make(AlbumUnlock::ByDailyGifts);
    // The daily gifts source opens nothing itself; the yes comes from the gift stored in the
    // progress that both sources share.
    EXPECT_TRUE(gifts->IsUnlocked(PageID(1)));
    EXPECT_TRUE(gifts->IsRewarded(PageID(2)));
}

TEST_F(PageSourceTest, ByDailyGiftsAndNotAvailableOpenOnlyTheGiftList) {
    for (AlbumUnlock mode : {AlbumUnlock::ByDailyGifts, AlbumUnlock::NotAvailable}) {
        SCOPED_TRACE(int(mode));
        // A new progress for each mode, made before the source. The gift opened at the end of the
        // first pass would otherwise leave page 1 open in the second.
        progress = std::make_shared<FakeUserProgress>();
        // Level 100 and a completed game would open every page in the other modes, which shows
        // that these two modes ignore both.
        progress->lastUnlockedIndex = 100;
        progress->gameCompleted = true;
        auto source = Make(mode);
        EXPECT_FALSE(source->IsUnlocked(PageID(0)));
        // Unlike in the levels mode, being a reward page does not make it open; it is only
        // reported as rewarded.
        EXPECT_FALSE(source->IsUnlocked(PageID(2)));
        EXPECT_TRUE(source->IsRewarded(PageID(2)));
        EXPECT_EQ(source->GetUnlockText(PageID(1)), "");
        progress->OpenGift(PageID(1));
        EXPECT_TRUE(source->IsUnlocked(PageID(1)));
        // Still one entry: the refused questions stored nothing, and asking about a page already
        // in the list does not add it again.
        EXPECT_EQ(progress->openedGifts.size(), 1u);
    }
}

TEST_F(PageSourceTest, ByGameCompletionOpensEverythingOnceCompleted) {
    auto source = Make(AlbumUnlock::ByGameCompletion);
    progress->lastUnlockedIndex = 100;
    EXPECT_FALSE(source->IsUnlocked(PageID(0)));
    // This yes stores page 2, which is why it comes first in the gift list checked below.
    EXPECT_TRUE(source->IsUnlocked(PageID(2)));  // reward page
    EXPECT_EQ(source->GetUnlockText(PageID(0)), "");
    progress->gameCompleted = true;
    // Pages 0 and 1 are appended here and page 2 is already listed, so the list becomes 2, 0, 1
    // with three entries and no duplicate.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(source->IsUnlocked(PageID(i)));
    ASSERT_EQ(progress->openedGifts.size(), 3u);
    EXPECT_EQ(progress->openedGifts[0], PageID(2));
    EXPECT_EQ(progress->openedGifts[1], PageID(0));
}

TEST_F(PageSourceTest, APageOutsideTheBookIsAnError) {
    auto source = Make(AlbumUnlock::ByLevels);
    // Three pages give the valid ids 0 to 2, so 3 is the first one past the end; the text query
    // checks the lower bound with -1.
    EXPECT_THROW(source->IsUnlocked(PageID(3)), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(source->GetUnlockText(PageID(-1)), engine::ArgumentOutOfRangeException);
}

}  // namespace
