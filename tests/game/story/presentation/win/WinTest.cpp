/*
 * Checks the way from a completed level to the continue screen and on to the next level or the
 * album. WinCaller turns the result and the stars in memory into a request, and
 * ContinueUIController shows that request's stars and a dance, then leaves the screen when Next is
 * clicked. The fixture binds fakes for the loader, screens and adverts, and a test can rebuild it
 * with other settings after Restart. Holding back the loader's callback shows what happens before
 * and after the next level is ready.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/LevelState.h"
#include "game/collectables/CollectionMemory.h"
#include "game/contracts/AlbumRequest.h"
#include "game/contracts/ContinueRequest.h"
#include "game/contracts/Orvek.h"
#include "game/story/levels/WinDance.h"
#include "game/story/presentation/win/ContinueUIController.h"
#include "game/story/presentation/win/WinCaller.h"
#include "sdk/SdkOptions.h"
#include "support/FakeLevelLoader.h"
#include "support/FakeScreens.h"
#include "support/GameTestSupport.h"
#include "support/StarsTestBase.h"

using namespace game::story;
using game::app::LevelID;
using game::app::Story;
using game::collectables::CollectableID;
using game::collectables::StarFlags;

namespace {

// A loader whose moves to the next level wait for the test.
class HoldingLoader : public testing_support::FakeLevelLoader {
public:
    // The callback of the last requested move. A test calls it to say that the next level has
    // arrived.
    std::function<void()> next;
    void TransitionNextLevel(Callback callback) override { next = std::move(callback); }
};

// The album's screen file is not there (the album not built yet, or a bad install).
class NoAlbum : public testing_support::FakeScreenReferences {
public:
    using FakeScreenReferences::FakeScreenReferences;
    // Fails for the album's key alone and passes other keys on, so the continue screen itself
    // still opens normally.
    std::shared_ptr<game::ScreenReference> Get(const std::string& key) override {
        if (key == "screens/album.json") throw engine::ContentException(key + ": cannot open");
        return FakeScreenReferences::Get(key);
    }
};

class WinTest : public testing_support::StarsTestBase, public ::testing::Test {
protected:
    // Has to be set before Build, which picks the screen references according to it.
    bool albumMissing = false;
    void SetUp() override { Build(true); }

    // Binds everything for one configuration. Tests that need another call Restart and then this
    // again. The loader is new each time, but the screen and advert fakes live as long as the
    // fixture and keep what they recorded.
    void Build(bool starsOn, bool albumAfterCompletion = false) {
        holding = std::make_shared<HoldingLoader>();
        // The last argument is a piece of JSON with a leading comma, so it can follow other
        // settings; with the album on it ends in ":1".
        BindStars(starsOn, LevelID(Story::TovikStory, 1), holding,
                  std::string(", \"gameplay_album_after_completion\":") + (albumAfterCompletion ? "1" : "0"));
        auto& c = world->GetContainer();
        c.BindInstance<game::IScreenManager>(screens);
        if (albumMissing)
            c.BindInstance<game::IScreenReferences>(std::make_shared<NoAlbum>(screens));
        else
            c.BindInstance<game::IScreenReferences>(std::make_shared<testing_support::FakeScreenReferences>(screens));
        c.BindInstance<game::IAdsSupplier>(ads);
        listener = c.Resolve<game::app::ILevelListener>();
    }

    // The continue screen's parts, as the scene sets them, then its controller.
    ContinueUIController* MakeContinue(const std::string& dance = "dances/tovik_dance.json", bool withGraphic = true) {
        // Kept inactive until the parts are assigned, because the controller checks its graphic
        // and sets the default dance when it wakes.
        engine::GameObject* root = world->CreateGameObject("Continue");
        root->SetActive(false);
        auto* controller = root->AddComponent<ContinueUIController>();
        controller->m_defaultDance = dance;
        controller->m_fullStar = "sprites/ui/star_full.png";
        controller->m_emptyStar = "sprites/ui/star_empty.png";
        engine::GameObject* header = world->CreateGameObject("Header");
        header->GetTransform()->SetParent(root->GetTransform());
        headerText = header->AddComponent<engine::Text>();
        headerText->SetText("Well done!");
        controller->m_header = header;
        controller->m_headerText = headerText;
        starsGroup = world->CreateGameObject("Stars");
        starsGroup->GetTransform()->SetParent(root->GetTransform());
        controller->m_starsGroup = starsGroup;
        // A second screen in the same test must not count the first one's stars.
        stars.clear();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* star = world->CreateGameObject("Star" + std::to_string(i));
            star->GetTransform()->SetParent(starsGroup->GetTransform());
            stars.push_back(star->AddComponent<engine::Image>());
            controller->m_stars.emplace_back(stars.back());
        }
        engine::GameObject* next = world->CreateGameObject("Next");
        next->GetTransform()->SetParent(root->GetTransform());
        nextButton = next->AddComponent<engine::Button>();
        controller->m_nextButton = nextButton;
        // Without it both the graphic and the dancer's rectangle stay unset, which is how a test
        // gets a wrongly set up screen.
        if (withGraphic) {
            engine::GameObject* dancer = world->CreateGameObject("Dancer");
            dancer->GetTransform()->SetParent(root->GetTransform());
            dancer->AddComponent<engine::RectTransform>();
            graphic = dancer->AddComponent<engine::skeleton::SkeletonGraphic>();
            graphic->m_skeletonData = "skeletons/tovik/skeleton.json";
            controller->m_graphic = graphic;
            controller->m_tovik = dancer->GetComponent<engine::RectTransform>();
        }
        root->SetActive(true);
        return controller;
    }
    // Counts stars by comparing each image's sprite with the full star loaded here, so it relies
    // on the same key giving an equal sprite.
    int FullStars() const {
        auto full = engine::Sprite::Load("sprites/ui/star_full.png");
        int n = 0;
        for (auto* s : stars) n += s->GetSprite() == full ? 1 : 0;
        return n;
    }
    void Frames(float seconds) {
        // Runs 60 ticks a second, rounded: 0.55 s is 33 ticks and 0.25 s is 15.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) world->Tick();
    }

    std::shared_ptr<HoldingLoader> holding;
    std::shared_ptr<testing_support::FakeScreenManager> screens = std::make_shared<testing_support::FakeScreenManager>();
    std::shared_ptr<testing_support::FakeAdsSupplier> ads = std::make_shared<testing_support::FakeAdsSupplier>();
    std::shared_ptr<game::app::ILevelListener> listener;
    engine::Text* headerText = nullptr;
    engine::GameObject* starsGroup = nullptr;
    std::vector<engine::Image*> stars;
    engine::Button* nextButton = nullptr;
    engine::skeleton::SkeletonGraphic* graphic = nullptr;
};

TEST_F(WinTest, WinCallerAsksToAnimateOnlyStarsNewInThisLevel) {
    LevelID level(Story::TovikStory, 1);
    // Collected before the level starts, so it belongs to the starting state that new stars are
    // measured against.
    memory->Obtain(CollectableID(level, 1));  // from an earlier play
    auto* caller = world->CreateGameObject("Level")->AddComponent<WinCaller>();
    // Marks the starting state; stars obtained after this call count as new.
    listener->OnLevelStarted();

    // Builds the request without opening a screen, so the call list is still empty when ShowWin is
    // tested.
    auto replay = caller->MakeRequest(game::app::Result::MakeCompleted());
    EXPECT_FALSE(replay->AnimateStars) << "nothing new this time";
    EXPECT_EQ(replay->Stars, StarFlags::Star1);
    EXPECT_TRUE(replay->ShowStars);

    memory->Obtain(CollectableID(level, 3));
    game::app::Result result = game::app::Result::MakeCompleted();
    result.Dance = "dances/tovik_dance.json";
    caller->ShowWin(result);
    // Stops the test if nothing was opened, since the next line reads the first request.
    ASSERT_EQ(screens->calls, std::vector<std::string>{"Replace screens/continue.json"});
    auto* request = dynamic_cast<ContinueRequest*>(screens->requests[0].get());
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(request->AnimateStars);
    // The request carries both the old star and the new one; AnimateStars just tells that
    // something was added.
    EXPECT_EQ(request->Stars, StarFlags::Star1 | StarFlags::Star3);
    EXPECT_EQ(request->Dance.key, "dances/tovik_dance.json");
}

TEST_F(WinTest, WithStarsOffTheWinShowsNoStars) {
    // SetUp has already built a game with stars on, so that one has to be torn down first.
    Restart();
    Build(false);
    auto* caller = world->CreateGameObject("Level")->AddComponent<WinCaller>();
    EXPECT_FALSE(caller->MakeRequest(game::app::Result::MakeCompleted())->ShowStars);
    ContinueUIController* screen = MakeContinue();
    auto request = std::make_shared<ContinueRequest>();
    // Set by hand because this request does not come from the caller; the screen goes by the flag
    // it is given.
    request->ShowStars = false;
    screen->OnRequest(request);
    EXPECT_FALSE(starsGroup->ActiveSelf());
}

TEST_F(WinTest, NewStarsFillOneAfterAnotherAndOldOnesAtOnce) {
    ContinueUIController* screen = MakeContinue();
    auto request = std::make_shared<ContinueRequest>();
    request->Stars = StarFlags::Star1 | StarFlags::Star2;
    request->AnimateStars = true;
    screen->OnRequest(request);
    // With animation on, showing the request fills nothing yet, and the stars come in as frames
    // pass.
    EXPECT_EQ(FullStars(), 0);
    Frames(0.55f);
    EXPECT_EQ(FullStars(), 1) << "the first at 0.5 s";
    // 48 ticks in all, or 0.8 s, just past the second star at 0.75 s. The check before it, at 0.55
    // s, fell between the two.
    Frames(0.25f);
    EXPECT_EQ(FullStars(), 2) << "the second 0.25 s later";

    request->AnimateStars = false;
    // Star3 on its own still lights the first slot: the screen shows how many stars there are, not
    // which ones.
    request->Stars = StarFlags::Star3;
    screen->OnRequest(request);
    EXPECT_EQ(FullStars(), 1) << "shown at once, counted from the first slot";
    EXPECT_TRUE(starsGroup->ActiveSelf());
}

TEST_F(WinTest, TheDanceIsOneOfItsAnimationsOnItsSkeleton) {
    ContinueUIController* screen = MakeContinue();
    ASSERT_NE(screen->Dance(), nullptr);
    const std::string& animation = screen->CurrentAnimation();
    // Either animation is accepted, because the dance may pick any from its list.
    EXPECT_TRUE(animation == "dance" || animation == "dance_jump") << animation;
    ASSERT_TRUE(graphic->IsValid());
    ASSERT_NE(graphic->GetAnimationState()->GetCurrent(0), nullptr);
    EXPECT_EQ(headerText->GetText(), "Well done!");
}

TEST_F(WinTest, ADanceThatCannotBeShownIsLoggedAndTheOldOneStays) {
    ContinueUIController* screen = MakeContinue();
    // The default dance, kept as a pointer so that each rejected dance can be shown to leave the
    // same object in place.
    const WinDance* shown = screen->Dance();
    // Starts from a complete dance and spoils one thing, so each case gets past the other checks
    // and reaches its own message.
    auto make = [](auto change) {
        auto d = std::make_shared<WinDance>();
        d->m_skeleton = "skeletons/tovik/skeleton.json";
        d->m_skin = "skins/tovik_default.json";
        d->m_animations = {"dance"};
        change(*d);
        return d;
    };
    struct Case {
        std::shared_ptr<WinDance> dance;
        std::string line;
    } cases[] = {
        {nullptr, "[ContinueUIController] SetDance called with null dance!"},
        {make([](WinDance& d) { d.m_skeleton = {}; }), "[ContinueUIController] SetDance: 'bad' has no Skeleton assigned!"},
        {make([](WinDance& d) { d.m_skin = {}; }), "[ContinueUIController] SetDance: 'bad' has no Skin assigned!"},
        {make([](WinDance& d) { d.m_animations.clear(); }), "[ContinueUIController] SetDance: 'bad' has no Animations configured!"},
        {make([](WinDance& d) { d.m_skeleton = "skeletons/nobody/skeleton.json"; }),
         "[ContinueUIController] SetDance: SkeletonData failed to load for 'bad' (skeleton asset 'skeletons/nobody/skeleton.json')."},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so a line logged by an earlier one cannot satisfy the
        // check.
        engine::ScopedLogCapture log;
        // The second argument is the name the messages quote; the null dance has none to show, and
        // its line leaves it out.
        screen->SetDance(c.dance, "bad");
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, c.line)) << c.line;
        // A dance must be checked, and its skeleton loaded, before anything on the screen changes.
        EXPECT_EQ(screen->Dance(), shown);
    }
    engine::ScopedLogCapture log;
    // The capture above has to be open by now, since the complaint about the missing graphic comes
    // while the screen is being activated.
    ContinueUIController* noGraphic = MakeContinue("dances/tovik_dance.json", false);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "m_graphic"));
    EXPECT_EQ(noGraphic->Dance(), nullptr);
}

TEST_F(WinTest, NextMovesOnLeavesTheScreenAndPlaysTheAdvertOnceBothAreDone) {
    ContinueUIController* screen = MakeContinue();
    screen->OnRequest(std::make_shared<ContinueRequest>());
    screen->AfterShow();
    EXPECT_TRUE(nextButton->Interactable());
    // One click switches the button off, asks the loader for the next level and pops the screen.
    // The advert then waits for both to finish, whichever comes last.
    screen->OnNextClicked();
    EXPECT_FALSE(nextButton->Interactable()) << "no second press";
    EXPECT_EQ(screens->calls, std::vector<std::string>{"Pop"}) << "the album opens only when it unlocks by completion";
    EXPECT_TRUE(ads->interstitials.empty()) << "the next level is not there yet";
    // Checked first because calling an empty std::function throws.
    ASSERT_TRUE(holding->next);
    holding->next();
    EXPECT_EQ(ads->interstitials, std::vector<std::string>{"ad_interstitial_afterLevel"});
}

TEST_F(WinTest, NextOpensTheAlbumWhenItUnlocksByCompletionAndFallsBackWithoutIt) {
    for (bool missing : {false, true}) {
        // Each pass needs its own build, as the album setting and the screen references are fixed
        // when Build binds them.
        Restart();
        // The screen fake outlives Restart, so entries from the first pass would otherwise show up
        // in the second.
        screens->calls.clear();
        screens->requests.clear();
        albumMissing = missing;
        Build(true, true);
        ContinueUIController* screen = MakeContinue();  // tovik_dance leads to the album
        engine::ScopedLogCapture log;
        screen->OnNextClicked();
        if (!missing) {
            // The album replaces the continue screen and is not stacked on it, so no pop is
            // recorded.
            ASSERT_EQ(screens->calls, std::vector<std::string>{"Replace screens/album.json"});
            auto* request = dynamic_cast<game::album::AlbumRequest*>(screens->requests[0].get());
            ASSERT_NE(request, nullptr);
            EXPECT_EQ(request->ShakePagesAfter, 0) << "every shake-eligible page shakes";
        } else {
            // The failed album load is caught and logged, and the player leaves by the usual pop
            // instead of being stuck on the screen.
            EXPECT_EQ(screens->calls, std::vector<std::string>{"Pop"});
            EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[ContinueUIController] ExitScreen: the album screen 'screens/album.json'"));
        }
    }
}

}  // namespace
