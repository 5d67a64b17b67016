/*
 * Checks the album screen: which page buttons open, lock, shake or wait for an advert, what a
 * press leads to, and how buttons are made over several frames. The fixture binds fakes for
 * adverts, progress and screens in the world's container. Show builds a canvas with a button
 * template and hands the list a request; Open also runs frames until the buttons and their
 * previews are ready. A press can pass through a reward advert and an interstitial before a
 * request is pushed, and the tests read these steps from the fakes. A longer book covers the
 * buttons made after opening.
 */
#include "game/album/LevelList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "engine/asset/AssetLoader.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/prefs/ScopedDataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/album/Book.h"
#include "game/album/ImportedPages.h"
#include "game/album/LevelButton.h"
#include "game/album/Memory.h"
#include "game/album/PreviewBuilder.h"
#include "game/coloring/engine/Painter.h"
#include "game/coloring/engine/PainterShaders.h"
#include "game/contracts/AlbumRequest.h"
#include "game/contracts/ColoringRequest.h"
#include "game/contracts/CompletedScreenRequest.h"
#include "game/contracts/IAdsSupplier.h"
#include "game/contracts/IScreenManager.h"
#include "game/contracts/ScreenReference.h"
#include "support/FakeScreens.h"
#include "support/FakeUserProgress.h"
#include "support/TempFolder.h"

using namespace game::album;
using testing_support::FakeUserProgress;

namespace {

// Lets a test decide through skip whether a reward advert counts as watched, and records what was
// played.
class FakeAdverts : public game::IAdsSupplier {
public:
    bool skip = false;
    int rewards = 0;
    std::vector<std::string> interstitials;
    bool WasRewardSkipped() const override { return skip; }
    bool IsRewardReady(const std::string&) override { return true; }
    engine::Routine PlayReward(std::string) override {
        // Counted when the advert starts, so a skipped one counts as well.
        ++rewards;
        // The advert ends one frame later, so a test must run frames after pressing an unpaid
        // reward page before it reads the outcome.
        co_await engine::NextFrame{};
    }
    void PlayInterstitial(const std::string& place, std::function<void()> callback) override {
        interstitials.push_back(place);
        // Runs inside the call, so whatever follows the interstitial has happened by the time
        // PlayInterstitial returns.
        if (callback) callback();
    }
    // Leaves no entry in the list, so interstitials holds just the places played through the
    // callback form.
    engine::Routine PlayInterstitial(std::string) override { co_return; }
    bool IsInterstitialReady(const std::string&) override { return true; }
};

// Records what is pushed, by screen id.
class FakeScreens : public game::IScreenManager {
public:
    std::vector<std::pair<std::string, std::shared_ptr<game::Request>>> pushed;
    int pops = 0;
    game::IScreen* GetScreen(const std::string&) const override { return nullptr; }
    void RegisterScreen(game::IScreen&) override {}
    void UnregisterScreen(game::IScreen&) override {}
    bool HasScreen(const std::string&) const override { return true; }
    bool HasStacked(const std::string&) const override { return false; }
    // Shows nothing and drops the completion callback; the request is kept alive in the list, so a
    // test can look at its fields later.
    void Push(const std::string& id, std::shared_ptr<game::Request> request, std::function<void()>) override {
        pushed.emplace_back(id, std::move(request));
    }
    void Pop(std::function<void()>) override { ++pops; }
    void Pop(const std::string&, std::function<void()>) override { ++pops; }
    void Replace(const std::string&, std::shared_ptr<game::Request>, std::function<void()>) override {}
    std::string GetTopScreen() const override { return {}; }
};

// Attaches the object to its parent before stretching the rectangle, because the stretch refers to
// the parent.
engine::GameObject* Child(engine::World& world, engine::GameObject* parent, const char* name) {
    engine::GameObject* o = world.CreateGameObject(name);
    o->GetTransform()->SetParent(parent->GetTransform(), false);
    o->AddComponent<engine::RectTransform>()->StretchToParent();
    return o;
}

// Six pages of the tiny fixture: 0..4 free with unlock levels 0..4, 5 a reward page.
class LevelListTest : public ::testing::Test {
protected:
    std::filesystem::path previousRoot = engine::Content::Root();
    engine::ScopedDataFolder data;
    std::unique_ptr<engine::World> world;
    // The container gets this same object, so a test can still change the book between SetUp and
    // opening the album.
    std::shared_ptr<Book> book = std::make_shared<Book>();
    std::shared_ptr<FakeUserProgress> progress = std::make_shared<FakeUserProgress>();
    std::shared_ptr<FakeAdverts> adverts = std::make_shared<FakeAdverts>();
    std::shared_ptr<FakeScreens> screens = std::make_shared<FakeScreens>();
    LevelList* list = nullptr;

    void SetUp() override {
        engine::Content::SetRoot(std::filesystem::path(GAME_FIXTURES_DIR) / "coloring");
        world = std::make_unique<engine::World>();
        for (int i = 0; i < 6; ++i) {
            PageMetadata meta("tiny/page.json");
            // Three blobs make "000" the untouched and "111" the finished progress text in the
            // tests below.
            meta.m_blobCount = 3;
            // The reward page gets level 0, so its level would not keep it closed; just the reward
            // flag makes it wait for an advert.
            meta.m_unlockLevel = i < 5 ? i : 0;
            meta.m_rewarded = i == 5;
            book->m_pageMetas.push_back(meta);
        }
        auto& c = world->GetContainer();
        c.BindInstance(book);
        c.BindInstance<game::coloring::IPainter>(
            std::make_shared<game::coloring::Painter>(game::coloring::PainterShaders::Default()));
        c.BindInstance<game::IAdsSupplier>(adverts);
        c.BindInstance<game::progress::IStoreUserProgress>(progress);
        c.BindInstance<game::IScreenManager>(screens);
        c.BindInstance<game::IScreenReferences>(std::make_shared<testing_support::FakeScreenReferences>(screens));
    }
    void TearDown() override {
        world.reset();
        engine::Content::SetRoot(previousRoot);
    }

    void Open(std::shared_ptr<AlbumRequest> request = std::make_shared<AlbumRequest>()) {
        Show(std::move(request));
        Drain();
    }
    // The album shown and asked for, before any frame has run.
    void Show(std::shared_ptr<AlbumRequest> request) {
        engine::GameObject* canvas = world->CreateGameObject("Canvas");
        canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({540, 960});
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* screen = Child(*world, canvas, "Album");
        engine::GameObject* content = Child(*world, screen, "Content");
        engine::GameObject* button = Child(*world, screen, "PageTemplate");
        // The template itself stays hidden; the list makes the page buttons from it.
        button->SetActive(false);
        auto* clickable = button->AddComponent<engine::Button>();
        button->AddComponent<engine::Image>();
        auto* templ = button->AddComponent<LevelButton>();
        templ->m_button = clickable;
        templ->m_image = Child(*world, button, "Picture")->AddComponent<engine::Image>();
        templ->m_lines = Child(*world, button, "Lines")->AddComponent<engine::RawImage>();
        templ->m_unlockLevel = Child(*world, button, "Text")->AddComponent<engine::Text>();
        // Inactive until its fields are set, so the list does not become active without its panel
        // and template.
        screen->SetActive(false);
        list = screen->AddComponent<LevelList>();
        list->m_coloringScreen = "Coloring";
        list->m_completedScreen = "Completed";
        list->m_contentPanel = content->GetComponent<engine::RectTransform>();
        list->m_buttonTemplate = templ;
        screen->SetActive(true);
        // A first opening takes both calls in this order. Showing the album again, as the
        // imported-pages test does, takes OnBeforeShow alone.
        list->OnBeforeShow();
        list->OnRequest(request);
    }
    void Drain(int frames = 200) {
        ASSERT_TRUE(world->RunUntil(
            [&] {
                world->System<engine::AssetLoader>().WaitForWorkers();
                // Both conditions are needed: all buttons can exist while pictures are still being
                // made, and the previews can be idle while buttons are still to come.
                return list->HasEveryButton() && !list->Previews().IsRunning();
            },
            frames));
    }
    // Dereferences without a check, so the button must already exist: call it after Drain, or for
    // a button made at the opening.
    LevelButton& B(int i) { return *list->Button(i); }
    // Does not wait for the asset workers, so it suits animations and adverts; use Drain when
    // pictures have to arrive.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Tick();
    }
};

TEST_F(LevelListTest, PagesOpenLockOrWaitForTheirAdvert) {
    // Unlock levels equal the page indices here, so pages 0 to 2 are open and page 3 is the first
    // locked one.
    progress->lastUnlockedIndex = 2;
    Open();
    ASSERT_EQ(list->Buttons().size(), 6u);
    EXPECT_EQ(B(3).GetGameObject()->Name(), "Page3");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(B(i).IsUnlockedState()) << i;
    // A locked page takes no click and tells how it opens; it has no picture.
    EXPECT_FALSE(B(3).IsUnlockedState());
    EXPECT_FALSE(B(3).m_button.Get()->Interactable());
    EXPECT_EQ(B(3).m_unlockLevel.Get()->GetText(), "LEVEL 3");
    EXPECT_FALSE(B(3).Preview().LineTexture);
    // The reward page shows its picture and takes a click.
    EXPECT_TRUE(B(5).IsUnlockedState());
    EXPECT_TRUE(B(5).Preview().LineTexture);
}

TEST_F(LevelListTest, OnlyPagesAfterTheSeenCountShake) {
    progress->lastUnlockedIndex = 4;  // pages 0..4 open, all free
    auto request = std::make_shared<AlbumRequest>();
    // The first three open free pages, 0 to 2, count as seen, which leaves 3 and 4 to shake.
    request->ShakePagesAfter = 3;
    Open(request);
    Frames(60);  // past the random start delay
    EXPECT_FALSE(B(0).IsShaking());
    EXPECT_FALSE(B(2).IsShaking());
    EXPECT_TRUE(B(3).IsShaking());
    EXPECT_TRUE(B(4).IsShaking());
    EXPECT_FALSE(B(5).IsShaking()) << "reward pages never shake";
}

TEST_F(LevelListTest, ASkippedAdvertLeavesTheRewardPageLocked) {
    adverts->skip = true;
    Open();
    B(5).Press();
    Frames(3);
    // The advert did play; what keeps the page locked is that it was skipped.
    EXPECT_EQ(adverts->rewards, 1);
    EXPECT_FALSE(progress->IsUnlocked(PageID(5)));
    EXPECT_TRUE(screens->pushed.empty());

    adverts->skip = false;
    // A skipped advert must leave the button usable, so the same press works at the second try.
    B(5).Press();
    Frames(3);
    EXPECT_TRUE(progress->IsUnlocked(PageID(5)));
    ASSERT_EQ(screens->pushed.size(), 1u);
    EXPECT_EQ(screens->pushed[0].first, "Coloring");
    auto coloring = std::dynamic_pointer_cast<game::ColoringRequest>(screens->pushed[0].second);
    ASSERT_TRUE(coloring);
    EXPECT_EQ(coloring->Page(), PageID(5));
    // Exactly one entry: the skipped try must not have played an interstitial either.
    EXPECT_EQ(adverts->interstitials, std::vector<std::string>{"ad_interstitial_beforeColoringStart"});
}

TEST_F(LevelListTest, AFinishedPageOpensTheCompletedViewWithoutAnInterstitial) {
    // Stored before the album opens, so the first preview already finds three painted blobs out of
    // three.
    Memory(book).Save(PageID(0), PageProgress(std::string_view("111")));
    Open();
    // Compares the textures themselves: the button shows the page's own artwork, not a newly
    // painted picture.
    EXPECT_EQ(B(0).Preview().MainTexture, B(0).PageData()->MainTexture()) << "a finished page shows its artwork";
    B(0).Press();
    // No frame has run since the press, so a finished page is pushed within the press itself.
    ASSERT_EQ(screens->pushed.size(), 1u);
    EXPECT_EQ(screens->pushed[0].first, "Completed");
    auto completed = std::dynamic_pointer_cast<CompletedScreenRequest>(screens->pushed[0].second);
    ASSERT_TRUE(completed);
    EXPECT_EQ(completed->Page, PageID(0));
    EXPECT_FLOAT_EQ(completed->RevealTime, 0.25f);
    // The button's own rectangle is passed on, so the completed view can grow its picture from
    // there.
    EXPECT_EQ(completed->StartingFrame.Get(), B(0).GetGameObject()->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(adverts->interstitials.empty());
}

TEST_F(LevelListTest, ACustomAnimationTakesItsButtonOutOfTheCommonAppear) {
    progress->lastUnlockedIndex = 4;
    // No page has index -1, so this value would survive if the callback were not called.
    int handed = -1;
    auto request = std::make_shared<AlbumRequest>();
    request->CustomAnimation = CustomPageAnimation{1, [&](LevelButton& b) { handed = b.PageID().Index; }};
    Open(request);
    EXPECT_EQ(handed, 1);
    EXPECT_FLOAT_EQ(B(1).GetTransform()->LocalScale().x, 0.0f) << "left hidden for the caller's animation";
    Frames(60);
    EXPECT_FLOAT_EQ(B(0).GetTransform()->LocalScale().x, 1.0f) << "the others appear";
}

TEST_F(LevelListTest, ForgetEverythingStoresCleanProgressForEveryPage) {
    Memory(book).Save(PageID(0), PageProgress(std::string_view("111")));
    Open();
    list->ForgetEverything();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Memory(book).Load(PageID(i)).ToString(), "000") << i;
    // The reset makes the previews run again, so the artwork can be checked only after they have
    // finished.
    Drain();
    EXPECT_FALSE(B(0).Preview().MainTexture);
}

// A book longer than a screenful, so that most buttons are made after the album
// opens: page i unlocks at level i, every tenth (9, 19, ...) is a reward page.
class LongLevelListTest : public LevelListTest {
protected:
    // Built from the list's own constants: the opening batch, three later batches and ten pages
    // more. Making the buttons therefore takes several frames even if the batch sizes change.
    static constexpr int Pages = LevelList::ButtonsAtOnce + 3 * LevelList::ButtonsPerFrame + 10;
    static bool Rewarded(int i) { return i % 10 == 9; }

    void SetUp() override {
        LevelListTest::SetUp();
        // The base SetUp has already bound this book, so the page list is replaced inside the same
        // object.
        book->m_pageMetas.clear();
        for (int i = 0; i < Pages; ++i) {
            PageMetadata meta("tiny/page.json");
            meta.m_blobCount = 3;
            meta.m_unlockLevel = i;
            meta.m_rewarded = Rewarded(i);
            book->m_pageMetas.push_back(meta);
        }
    }
    // Allows twenty frames for each page, because the default of 200 is meant for the six-page
    // book.
    void DrainAll() { Drain(20 * Pages); }
};

TEST_F(LongLevelListTest, ButtonsMadeAfterOpeningWearTheirOwnPagesState) {
    progress->lastUnlockedIndex = 20;
    // Lies twelve places past the opening batch, so its artwork has to arrive through a button
    // made later.
    constexpr int Finished = LevelList::ButtonsAtOnce + 12;
    Memory(book).Save(PageID(Finished), PageProgress(std::string_view("111")));
    // Show instead of Open, so the test can step in between the opening and the making of the
    // remaining buttons.
    Show(std::make_shared<AlbumRequest>());
    ASSERT_EQ(list->Buttons().size(), size_t(LevelList::ButtonsAtOnce)) << "opening makes a screenful, not the book";
    // Before the rest are made: levels are won, and the last (reward) page is paid for.
    progress->lastUnlockedIndex = Pages - 5;
    // The last index is a reward page only while Pages is a multiple of ten. A change to the batch
    // sizes has to keep that, or this step no longer tests a paid reward page.
    progress->Unlock(PageID(Pages - 1));
    DrainAll();
    Frames(60);  // the entrances end
    ASSERT_EQ(list->Buttons().size(), size_t(Pages));
    for (int i = 0; i < Pages; ++i) {
        LevelButton& b = B(i);
        // Buttons made at the opening keep the look of the opening until the next repaint.
        const int lastOpen = i < LevelList::ButtonsAtOnce ? 20 : Pages - 5;
        // Reward pages look open at any level, while a free page past the limit, such as Pages -
        // 4, must stay locked.
        const bool open = i <= lastOpen || Rewarded(i);
        EXPECT_EQ(b.GetGameObject()->Name(), "Page" + std::to_string(i));
        EXPECT_EQ(b.PageID(), PageID(i));
        EXPECT_EQ(b.IsUnlockedState(), open) << i;
        // The level text is filled in for open pages too, so it is checked for all of them.
        EXPECT_EQ(b.m_unlockLevel.Get()->GetText(), "LEVEL " + std::to_string(i)) << i;
        EXPECT_EQ(bool(b.Preview().LineTexture), open) << i;
        // Only the finished page shows its artwork: pictures land on their own page's button.
        EXPECT_EQ(bool(b.Preview().MainTexture), i == Finished) << i;
        if (open) {
            EXPECT_FLOAT_EQ(b.GetTransform()->LocalScale().x, 1.0f) << i << " appeared";
        }
    }
    // The paid reward page opens for coloring without another advert.
    B(Pages - 1).Press();
    Frames(2);
    EXPECT_EQ(adverts->rewards, 0);
    ASSERT_EQ(screens->pushed.size(), 1u);
    EXPECT_EQ(screens->pushed[0].first, "Coloring");
}

TEST_F(LongLevelListTest, TheShakeThresholdCountsOnAcrossButtonsMadeLater) {
    // One past the last index, so no free page is held back by its level.
    progress->lastUnlockedIndex = Pages;
    auto request = std::make_shared<AlbumRequest>();
    // The threshold falls five eligible pages beyond the opening batch, so the count has to
    // continue from one batch to the next instead of starting at zero.
    request->ShakePagesAfter = LevelList::ButtonsAtOnce + 5;
    Show(request);
    DrainAll();
    Frames(60);  // past the random start delay
    int eligible = 0;
    for (int i = 0; i < Pages; ++i) {
        // The count grows for free pages alone, because && stops at a reward page. After pages 0
        // to 8 it is 9, page 9 leaves it there, and page 10 is compared as 9.
        const bool shakes = !Rewarded(i) && eligible++ >= request->ShakePagesAfter;
        EXPECT_EQ(B(i).IsShaking(), shakes) << i;
    }
}

TEST_F(LongLevelListTest, AfterATapNoButtonMadeLaterStartsShaking) {
    progress->lastUnlockedIndex = Pages;
    auto request = std::make_shared<AlbumRequest>();
    // With nothing counted as seen, each open free page is a candidate, so a single missed stop
    // would show.
    request->ShakePagesAfter = 0;
    Show(request);
    // Pressed while later buttons are still missing, so the tap has to be remembered for buttons
    // that do not exist yet.
    B(0).Press();
    DrainAll();
    Frames(60);
    for (int i = 0; i < Pages; ++i) EXPECT_FALSE(B(i).IsShaking()) << i;
}

TEST_F(LongLevelListTest, AFocusOrAnAnimatedPageFarDownIsMadeAtOnce) {
    progress->lastUnlockedIndex = Pages;
    int handed = -1;
    auto request = std::make_shared<AlbumRequest>();
    request->FocusOnPage = Pages - 20;
    request->CustomAnimation = CustomPageAnimation{Pages - 1, [&](LevelButton& b) { handed = b.PageID().Index; }};
    Show(request);
    // No frame has run yet, so these two buttons can only have been made by the opening itself.
    ASSERT_NE(list->Button(Pages - 20), nullptr);
    ASSERT_NE(list->Button(Pages - 1), nullptr);
    DrainAll();
    EXPECT_EQ(handed, Pages - 1);
    EXPECT_FLOAT_EQ(B(Pages - 1).GetTransform()->LocalScale().x, 0.0f) << "left hidden for the caller's animation";
}

TEST_F(LongLevelListTest, AFocusOrAnimatedPageOutsideTheBookMakesNoMoreThanTheBook) {
    auto request = std::make_shared<AlbumRequest>();
    // The largest 32-bit value: adding even one to it overflows, so it has to be limited to the
    // book's length before it is used as a button count.
    request->FocusOnPage = std::numeric_limits<int32_t>::max();
    // No button has this page, so the empty callback must not be called.
    request->CustomAnimation = CustomPageAnimation{std::numeric_limits<int32_t>::max(), nullptr};
    Show(request);
    // A target past the end makes the opening build the whole book at once, and no button beyond
    // it.
    EXPECT_EQ(list->Buttons().size(), size_t(Pages));
    DrainAll();
}

}  // namespace

// The player's imported drawings come after the book's pages, open from the
// start without joining the opened-gift list, and a drawing imported while the
// album was hidden has its button when the album shows again.
TEST_F(LevelListTest, ImportedPagesFollowTheBooksAndJoinWhenTheAlbumShowsAgain) {
    testing_support::TempFolder temp("album-imports");
    auto imported = std::make_shared<ImportedPages>(temp.Path() / "imported");
    // Copies the page files before adding the record, so the page can be loaded from the moment it
    // is listed. The record's three blobs match the tiny page.
    auto import = [&](uint64_t hash) {
        const ImportedPages::Record record{ImportedPages::IdOf(hash), "Mine", 3};
        std::filesystem::create_directories(imported->PageFolder(record));
        for (const char* file : {"page.json", "main.png", "mask.png", "line.png"})
            std::filesystem::copy_file(std::filesystem::path(GAME_FIXTURES_DIR) / "coloring" / "tiny" / file,
                                       imported->PageFolder(record) / file);
        imported->Add(record);
        return *ImportedPages::PageOf(record.id);
    };
    // The book shares this object, so the second import below reaches it without another
    // SetImported.
    book->SetImported(imported);
    const PageID first = import(0x1234);
    Open();
    ASSERT_EQ(list->Buttons().size(), 7u);
    // Button 6 is a place in the list; the page id behind it comes from the hash. Place and id
    // agree for the book's pages but not for imported ones.
    EXPECT_EQ(B(6).PageID(), first);
    EXPECT_TRUE(B(6).IsUnlockedState());
    EXPECT_TRUE(B(6).Preview().LineTexture) << "an untouched imported page shows its lines";
    // An imported page is open by its nature, so opening the album must not record it as a gift.
    EXPECT_TRUE(std::find(progress->openedGifts.begin(), progress->openedGifts.end(), first) == progress->openedGifts.end());
    B(6).Press();
    ASSERT_EQ(screens->pushed.size(), 1u);
    EXPECT_EQ(screens->pushed[0].first, "Coloring");
    EXPECT_EQ(std::dynamic_pointer_cast<game::ColoringRequest>(screens->pushed[0].second)->Page(), first);

    const PageID second = import(0x5678);
    // No new request is made: this call alone has to find the added record and make its button,
    // after the seven that exist.
    list->OnBeforeShow();
    Drain();
    ASSERT_EQ(list->Buttons().size(), 8u);
    EXPECT_EQ(B(7).PageID(), second);
    EXPECT_TRUE(B(7).Preview().LineTexture);
}
