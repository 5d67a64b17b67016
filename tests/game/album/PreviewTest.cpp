/*
 * Tests the picture files kept for album pages and the builder that puts pictures on the page
 * buttons. The cache stores a main and a line picture per page as PNG files, in a scoped data
 * folder. The builder takes queued buttons one by one, has the page loaded if the button lacks it,
 * and picks the artwork, the cached files or the bare lines according to the saved progress. Its
 * routine advances with the world's frames, so the tests step frames by hand and wait for the
 * loader's workers to get the same order on each run. Loaded pages are counted by the book, and
 * each load is matched by a Return.
 */
#include "game/album/PreviewBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/asset/AssetLoader.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gfx/Png.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/ScopedDataFolder.h"
#include "game/album/Book.h"
#include "game/album/LevelButton.h"
#include "game/album/Memory.h"
#include "game/album/PreviewCache.h"
#include "game/coloring/engine/PageData.h"

using namespace game::album;
using engine::gfx::Texture2D;
namespace fs = std::filesystem;

namespace {

// An empty component, needed only because the builder is constructed with one that lives in the
// world.
class Host : public engine::Component {};

std::shared_ptr<Texture2D> Filled(int w, int h, engine::gfx::Color32 c) { return std::make_shared<Texture2D>(w, h, c); }

TEST(PreviewCache, FilesAreNamedByKindAndPageAndCreatedOnFirstWrite) {
    // The scoped folder comes before the cache so that the default path, checked below, lies
    // inside it.
    engine::ScopedDataFolder data;
    PreviewCache cache;
    EXPECT_EQ(cache.BasePath(), engine::DataFolder::Path() / "Previews");
    EXPECT_EQ(cache.PathOf(PageID(12), PreviewCache::MAIN_TEXTURE).filename(), "Main_12.png");
    EXPECT_EQ(cache.PathOf(PageID(12), PreviewCache::LINE_TEXTURE).filename(), "Line_12.png");

    // Nothing there yet, not even the folder.
    EXPECT_FALSE(fs::exists(cache.BasePath()));
    EXPECT_FALSE(cache.HasCachedPreview(PageID(12)));
    PreviewData none = cache.GetCachedPreview(PageID(12));
    EXPECT_FALSE(none.MainTexture);
    EXPECT_FALSE(none.LineTexture);

    auto main = Filled(4, 8, {10, 200, 30, 255});
    // One odd pixel off the centre, with its own alpha. A picture written upside down would move
    // it from row 2 to row 5 of 8, and a lost alpha would turn 128 into 255, so the pixel
    // comparison below catches both.
    main->SetPixel32(1, 2, {255, 0, 0, 128});
    cache.SetCachedPreview(PageID(12), {main, nullptr});
    EXPECT_TRUE(fs::exists(cache.PathOf(PageID(12), PreviewCache::MAIN_TEXTURE)));
    EXPECT_FALSE(fs::exists(cache.PathOf(PageID(12), PreviewCache::LINE_TEXTURE)));
    EXPECT_TRUE(cache.HasCachedPreview(PageID(12)));
    // Main_1 is a prefix of Main_12, so a loose match on the name would wrongly find page 12's
    // file here.
    EXPECT_FALSE(cache.HasCachedPreview(PageID(1)));

    PreviewData back = cache.GetCachedPreview(PageID(12));
    // Stops the test here if nothing was read, as the lines below dereference the picture.
    ASSERT_TRUE(back.MainTexture);
    EXPECT_FALSE(back.LineTexture);
    EXPECT_EQ(back.MainTexture->Width(), 4);
    EXPECT_EQ(back.MainTexture->Height(), 8);
    EXPECT_EQ(back.MainTexture->GetPixels32(), main->GetPixels32());

    // A new snapshot replaces the old one; a line picture alone counts as cached.
    cache.SetCachedPreview(PageID(12), {Filled(2, 2, {1, 2, 3, 255}), nullptr});
    EXPECT_EQ(cache.GetCachedPreview(PageID(12)).MainTexture->Width(), 2);
    cache.SetCachedPreview(PageID(3), {nullptr, Filled(2, 2, {0, 0, 0, 255})});
    EXPECT_TRUE(cache.HasCachedPreview(PageID(3)));
    // No temporary file may stay behind once a write has finished.
    EXPECT_FALSE(fs::exists(cache.BasePath() / "Main_12.png.tmp"));
}

TEST(PreviewCache, ADamagedFileReadsAsAbsent) {
    engine::ScopedDataFolder data;
    PreviewCache cache;
    fs::create_directories(cache.BasePath());
    std::ofstream(cache.PathOf(PageID(0), PreviewCache::MAIN_TEXTURE)) << "not a png";
    // The question about presence looks at the files without decoding them, so a yes can still be
    // followed by an empty picture. Callers have to test the texture they get.
    EXPECT_TRUE(cache.HasCachedPreview(PageID(0)));
    EXPECT_FALSE(cache.GetCachedPreview(PageID(0)).MainTexture);
}

TEST(PreviewCache, AFolderThatCannotBeMadeIsAnErrorNamingIt) {
    engine::ScopedDataFolder data;
    // A plain file stands where the parent folder would have to be, so creating Previews beneath
    // it must fail.
    const fs::path blocker = engine::DataFolder::Path() / "not-a-folder";
    std::ofstream(blocker) << "x";
    PreviewCache cache(blocker / "Previews");
    try {
        cache.SetCachedPreview(PageID(1), {Filled(2, 2, {1, 1, 1, 255}), nullptr});
        FAIL() << "expected an error";
    } catch (const engine::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("not-a-folder"), std::string::npos) << e.what();
    }
    // The failed write leaves no entry, and asking below a plain file answers no instead of
    // throwing.
    EXPECT_FALSE(cache.HasCachedPreview(PageID(1)));
}

// ---- The builder, over pages of the asset loader -------------------------------------------

class PreviewBuilderTest : public ::testing::Test {
protected:
    // Read while the fixture is constructed, before SetUp changes the root, so that TearDown can
    // put it back.
    fs::path previousRoot = engine::Content::Root();
    engine::ScopedDataFolder data;
    std::unique_ptr<engine::World> world;
    std::shared_ptr<Book> book = std::make_shared<Book>();
    std::shared_ptr<Memory> memory;
    std::shared_ptr<PreviewCache> cache;
    std::unique_ptr<PreviewBuilder> builder;
    // Plain pointers into components owned by the world's objects; they are valid only until the
    // world is reset.
    std::vector<LevelButton*> buttons;
    // Holds one load of the shared page, made in SetUp. Each test gives it back with a single
    // Return, however many buttons borrow the pointer.
    std::shared_ptr<const game::coloring::PageData> tiny;

    void SetUp() override {
        // The root is set before the loader starts, so that the loader finds the fixture content.
        engine::Content::SetRoot(fs::path(GAME_FIXTURES_DIR) / "coloring");
        world = std::make_unique<engine::World>();
        auto init = world->System<engine::AssetLoader>().InitializeAsync();
        // Loading is not asked for until the loader reports that it is ready.
        Run([&] { return init->IsDone(); });
        // Pages 0..3 are the tiny page (three blobs) through references of their own; page 4 does not exist.
        for (int i = 0; i < 5; ++i) {
            PageMetadata meta(i < 4 ? "tiny/page.json" : "missing/page.json");
            // With three blobs, the progress "111" is a finished page and "010" a partly colored
            // one.
            meta.m_blobCount = 3;
            book->m_pageMetas.push_back(meta);
        }
        // Made after the loop above so that the memory receives a book that already has its pages.
        memory = std::make_shared<Memory>(book);
        cache = std::make_shared<PreviewCache>();
        auto* host = world->CreateGameObject("album")->AddComponent<Host>();
        builder = std::make_unique<PreviewBuilder>(book, memory, *host, cache);
        for (int i = 0; i < 5; ++i) {
            auto* button = world->CreateGameObject("Page" + std::to_string(i))->AddComponent<LevelButton>();
            button->SetPageID(PageID(i));
            buttons.push_back(button);
        }
        book->LoadPageData(PageID(0), [&](std::shared_ptr<const game::coloring::PageData> p) { tiny = p; });
        Run([&] { return tiny != nullptr; });
    }
    void TearDown() override {
        // The builder goes first because it was given a reference to the host, which dies with the
        // world.
        builder.reset();
        buttons.clear();
        world.reset();
        engine::Content::SetRoot(previousRoot);
    }
    // Steps frames until the condition holds or the limit is reached. The assertion returns only
    // from this helper, so after a timeout the test is marked as failed but its body goes on.
    void Run(const std::function<bool()>& done, int frames = 20) {
        ASSERT_TRUE(world->RunUntil(
            [&] {
                // Waiting for the workers before each check ties the result to frames rather than
                // to how fast a thread happens to run.
                world->System<engine::AssetLoader>().WaitForWorkers();
                return done();
            },
            frames));
    }
    // Exactly one frame, for tests that count pictures per frame; Run may take several.
    void Tick() {
        world->System<engine::AssetLoader>().WaitForWorkers();
        world->Tick();
    }
    void Drain() { Run([&] { return !builder->IsRunning(); }, 100); }
    // Either texture counts, since an untouched page shows lines without a main picture.
    bool HasPicture(int i) const { return buttons[i]->Preview().MainTexture || buttons[i]->Preview().LineTexture; }
};

TEST_F(PreviewBuilderTest, ThePictureFollowsTheProgressAndTheCache) {
    // 0: untouched but with a stale snapshot; 1: finished with a snapshot; 2: partly colored, no files;
    // 3: partly colored with a Main file only.
    auto snapshot = Filled(4, 4, {9, 9, 9, 255});
    cache->SetCachedPreview(PageID(0), {snapshot, snapshot});
    cache->SetCachedPreview(PageID(1), {snapshot, nullptr});
    cache->SetCachedPreview(PageID(3), {snapshot, nullptr});
    memory->Save(PageID(1), PageProgress(std::string_view("111")));
    memory->Save(PageID(2), PageProgress(std::string_view("010")));
    memory->Save(PageID(3), PageProgress(std::string_view("100")));

    builder->Enqueue({buttons[0], buttons[1], buttons[2], buttons[3]});
    Drain();
    const PreviewData& untouched = buttons[0]->Preview();
    EXPECT_FALSE(untouched.MainTexture);
    // The same texture object, not merely equal pixels: the button shows the page's own lines, and
    // the stale snapshot is ignored.
    EXPECT_EQ(untouched.LineTexture, tiny->LineTexture());

    EXPECT_EQ(buttons[1]->Preview().MainTexture, tiny->MainTexture()) << "a finished page shows its artwork, never the file";
    EXPECT_EQ(buttons[1]->Preview().LineTexture, tiny->LineTexture());

    EXPECT_FALSE(buttons[2]->Preview().MainTexture) << "partly colored without files shows as untouched";
    EXPECT_EQ(buttons[2]->Preview().LineTexture, tiny->LineTexture());

    ASSERT_TRUE(buttons[3]->Preview().MainTexture);
    // Pixels are compared here because the picture was decoded from the file and is a different
    // object from the snapshot.
    EXPECT_EQ(buttons[3]->Preview().MainTexture->GetPixels32(), snapshot->GetPixels32());
    EXPECT_FALSE(buttons[3]->Preview().LineTexture) << "the snapshot without a line file shows no lines";

    for (int i = 0; i < 4; ++i) EXPECT_TRUE(buttons[i]->PageData()) << "pages stay loaded on their buttons";
    // The builder loaded a page onto each of the four queued buttons, and these loads are given
    // back apart from the one held by tiny.
    for (LevelButton* b : buttons) book->Return(b->PageData());
    book->Return(tiny);
}

TEST_F(PreviewBuilderTest, PaintsAtMostOneButtonPerFrameAndPrioritizedOnesNext) {
    for (int i = 0; i < 4; ++i) buttons[i]->SetPageData(tiny);  // no loads to wait for
    builder->Enqueue({buttons[0], buttons[1], buttons[2]});
    // The routine runs at once up to its first wait: the first picture is there already.
    EXPECT_TRUE(HasPicture(0));
    EXPECT_FALSE(HasPicture(1));
    // Put ahead of the two still waiting: the painting order becomes 0, 3, 1, 2, one in Enqueue
    // and one in each of the three frames below.
    builder->EnqueuePrioritized(*buttons[3]);
    Tick();
    EXPECT_TRUE(HasPicture(3)) << "the prioritized button comes right after the current one";
    EXPECT_FALSE(HasPicture(1));
    Tick();
    EXPECT_TRUE(HasPicture(1));
    EXPECT_FALSE(HasPicture(2));
    Tick();
    EXPECT_TRUE(HasPicture(2));
    // The routine ends in the frame of the last picture, without needing another one to notice the
    // empty queue.
    EXPECT_FALSE(builder->IsRunning());

    // A button holding its page keeps its picture while it waits to be repainted...
    buttons[4]->SetPageData(nullptr);
    builder->Enqueue({buttons[2], buttons[0]});
    Tick();
    EXPECT_TRUE(HasPicture(0));
    // ...but one without a page is cleared at once.
    buttons[4]->SetPreview(nullptr, tiny->LineTexture());
    builder->Enqueue(*buttons[4]);
    EXPECT_FALSE(HasPicture(4));
    Drain();
    // The buttons only borrowed the page, so their pointers are dropped before the single load
    // behind them is returned.
    for (int i = 0; i < 4; ++i) buttons[i]->SetPageData(nullptr);
    book->Return(tiny);
}

// A queue whose pages are all in memory is painted within Enqueue, its
// routine done before Enqueue returns: the next Enqueue starts a new one.
TEST_F(PreviewBuilderTest, AQueuePaintedAtOnceLeavesTheBuilderReadyForTheNext) {
    for (int i = 0; i < 2; ++i) buttons[i]->SetPageData(tiny);
    builder->Enqueue(*buttons[0]);
    EXPECT_TRUE(HasPicture(0));
    EXPECT_FALSE(builder->IsRunning());
    // If the finished routine still counted as running, this button would be queued with nothing
    // left to paint it.
    builder->Enqueue(*buttons[1]);
    EXPECT_TRUE(HasPicture(1));
    EXPECT_EQ(builder->QueueLength(), 0u);
    for (int i = 0; i < 2; ++i) buttons[i]->SetPageData(nullptr);
    book->Return(tiny);
}

TEST_F(PreviewBuilderTest, AFailedLoadLeavesTheButtonBlankAndTheQueueGoesOn) {
    buttons[0]->SetPageData(tiny);
    // The page that cannot load stands in front, so button 0 gets its picture only if the routine
    // moves past the failure.
    builder->Enqueue({buttons[4], buttons[0]});
    Drain();
    EXPECT_FALSE(HasPicture(4));
    EXPECT_FALSE(buttons[4]->PageData());
    EXPECT_TRUE(HasPicture(0));
    buttons[0]->SetPageData(nullptr);
    book->Return(tiny);
}

TEST_F(PreviewBuilderTest, StoppingWhileAPageLoadsIsSafe) {
    book->Return(tiny);  // so that the page loads on a worker again
    tiny = nullptr;
    builder->Enqueue(*buttons[1]);
    EXPECT_TRUE(builder->IsRunning()) << "waiting for the page";
    // Stopping ends the painting, not the load already under way, which still has to be waited for
    // and returned below.
    builder->StopRoutine();
    EXPECT_FALSE(builder->IsRunning());
    // The load still lands on its button; nothing paints.
    Run([&] { return buttons[1]->PageData() != nullptr; });
    EXPECT_FALSE(HasPicture(1));
    // Returned through the button, which holds the pointer the load delivered, and only then
    // cleared.
    book->Return(buttons[1]->PageData());
    buttons[1]->SetPageData(nullptr);
}

}  // namespace
