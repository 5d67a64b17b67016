/*
 * Starts the game and drives its start screen, album, settings and rating prompt through the
 * controllers and the screen manager, then checks what is on screen and what was stored. StartGame
 * comes first in these tests: it writes a game configuration, loads the main scene and waits for
 * the start screen. A fatal failure inside it only leaves StartGame itself, so a test has to ask
 * HasFatalFailure before it goes on. Screens and levels change over several frames, so an action
 * is followed by ticking the world until its result can be seen.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/app/AppStartup.h"
#include "game/contracts/IScreenManager.h"
#include "game/contracts/ILevelListener.h"
#include "game/contracts/ILevelLoader.h"
#include "game/contracts/IUserSettings.h"
#include "game/menus/RateUsUIController.h"
#include "game/menus/SettingsUIController.h"
#include "game/menus/StartScreenTab.h"
#include "game/menus/StartUIController.h"
#include "sdk/PageOpener.h"
#include "sdk/SdkOptions.h"
#include "support/GameTestSupport.h"

using namespace game::menus;

namespace {

// The game from launch, headless: main, the loading screen, the start scene.
class MenusTest : public testing_support::GameTestBase, public ::testing::Test {
protected:
    // The store page test installs a handler that captures a local vector by reference, so the
    // handler must not outlive that test.
    void TearDown() override { sdk::PageOpener::SetHandler(nullptr); }

    // The options must be overridden before the main scene loads, because the launch runs with
    // whatever is set by then. The configuration goes through a file under the data folder, and
    // the 0.1 s of initialisation keeps the launch short.
    void StartGame(const nlohmann::json& gameConfig = nlohmann::json::object()) {
        const auto configFile = engine::DataFolder::Path() / "menus_config.json";
        std::ofstream(configFile) << gameConfig.dump();
        sdk::SdkOptions options;
        options.initSeconds = 0.1;
        options.gameConfig = configFile;
        options.ratePromptFirstAt = 1;
        sdk::SdkOptions::Override(options);
        ASSERT_NO_FATAL_FAILURE(LoadMainScene());
        // Loads run on worker threads in real time while frames step as fast as
        // they compute: a generous frame budget, left as soon as the screen is up.
        world->RunUntil([&] { return Screens().GetTopScreen() == "Start" && !engine::GameObject::Find("Loading"); }, 100000);
        ASSERT_EQ(Screens().GetTopScreen(), "Start");
        Frames(30);  // the show's fade
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Tick();
    }
    game::IScreenManager& Screens() { return *world->GetContainer().Resolve<game::IScreenManager>(); }
    template <typename T>
    T* Find(const char* object) {
        // An object that is not found gives null, so the places that dereference the result
        // directly depend on its screen being up.
        engine::GameObject* o = engine::GameObject::Find(object);
        return o ? o->GetComponent<T>() : nullptr;
    }
    StartUIController& Start() { return *Find<StartUIController>("Start"); }
    // Counts as shown whatever the lookup by name finds. A misspelt name gives false too, so the
    // names here have to match the scene's.
    bool Active(const char* object) { return engine::GameObject::Find(object) != nullptr; }
    // A missing tab gives an empty label, so the comparison fails with a readable message instead
    // of a null dereference.
    std::string TabLabel(const char* tab) {
        auto* t = Find<StartScreenTab>(tab);
        return t ? t->Style().Label() : "";
    }
};

// The right tab is there in every case and reads "Album" once the album is available; the left tab
// then appears and takes over "Levels". With the album off or still locked, the right tab itself
// reads "Levels" and there is no left one.
TEST_F(MenusTest, TheTabsFollowTheAlbumMode) {
    struct Case {
        const char* name;
        nlohmann::json config;
        bool gameCompleted;
        bool leftShown;
        const char* right;
    } cases[] = {
        {"album off", {{"gameplay_album", 0}}, false, false, "Levels"},
        {"by levels", {{"gameplay_album", 1}}, false, true, "Album"},
        {"by daily gifts", {{"gameplay_daily_gifts", 1}}, false, true, "Album"},
        {"by completion, not completed", {{"gameplay_album_after_completion", 1}}, false, false, "Levels"},
        {"by completion, completed", {{"gameplay_album_after_completion", 1}}, true, true, "Album"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Preferences are cleared after the restart and before the launch, so that no case sees
        // what an earlier run stored. GameCompleted has to be set after this for the same reason.
        engine::Prefs::DeleteAll();
        if (c.gameCompleted) engine::Prefs::SetInt("GameCompleted", 1);
        StartGame(c.config);
        if (HasFatalFailure()) return;
        EXPECT_EQ(Active("LeftTab"), c.leftShown);
        EXPECT_TRUE(Active("RightTab"));
        EXPECT_EQ(TabLabel("RightTab"), c.right);
        if (c.leftShown) {
            EXPECT_EQ(TabLabel("LeftTab"), "Levels");
        }
    }
}

TEST_F(MenusTest, TheBadgeShowsUnseenPagesOnlyWithoutDailyGifts) {
    StartGame();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Active("NewPagesBadge")) << "a first start has pages the player has not seen";
    StartUIController& start = Start();
    start.ShowColoringBook();
    Frames(60);
    world->RunUntil([&] { return Screens().GetTopScreen() == "Album"; }, 100000);
    EXPECT_EQ(Screens().GetTopScreen(), "Album");
    // Opening the album stores the number of pages unlocked at that moment. That makes the badge
    // go away once the start screen is back, as nothing unlocked is left unseen.
    EXPECT_EQ(engine::Prefs::GetInt("LastSeenPagesCount"), start.UnlockedPageCount());
    Screens().Pop(nullptr);
    Frames(60);
    EXPECT_FALSE(Active("NewPagesBadge")) << "all pages seen";

    Restart();
    engine::Prefs::DeleteAll();
    StartGame({{"gameplay_daily_gifts", 1}});
    if (HasFatalFailure()) return;
    EXPECT_FALSE(Active("NewPagesBadge"));
}

TEST_F(MenusTest, TheHeaderStaysEmptyUntilTheFirstLevelStarts) {
    StartGame();
    if (HasFatalFailure()) return;
    auto* header = Find<engine::Text>("Header");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetText(), "");
    // The first level is played by raising its events directly, started and then finished, so no
    // gameplay has to run before the loader moves on to level 2.
    auto listener = world->GetContainer().Resolve<game::app::ILevelListener>();
    listener->OnLevelStarted();
    listener->OnLevelFinished(game::app::Result::MakeCompleted());
    auto loader = world->GetContainer().Resolve<game::app::ILevelLoader>();
    loader->TransitionNextLevel();
    world->RunUntil([&] { return !loader->IsBusy(); }, 100000);
    Frames(2);
    EXPECT_EQ(header->GetText(), "LEVEL 2");
}

// The same StartLevel call is made twice, first while the loader is busy and then when it is done,
// so the loader's state is what decides the outcome.
TEST_F(MenusTest, PlayOpensTheLevelScreenOnlyOnALoadedLevel) {
    StartGame();
    if (HasFatalFailure()) return;
    auto loader = world->GetContainer().Resolve<game::app::ILevelLoader>();
    loader->TransitionNextLevel();
    Start().StartLevel();  // still on its way: nothing to play
    Frames(2);
    EXPECT_EQ(Screens().GetTopScreen(), "Start");
    world->RunUntil([&] { return !loader->IsBusy(); }, 100000);
    Start().StartLevel();
    // A hundred frames are enough here, unlike the large budgets elsewhere, because the level is
    // already loaded and just the screen has to change.
    world->RunUntil([&] { return Screens().GetTopScreen() == "LevelScreen"; }, 100);
    EXPECT_EQ(Screens().GetTopScreen(), "LevelScreen");
}

TEST_F(MenusTest, SettingsShowAndStoreTheToggles) {
    // Stored before the launch so that the settings start from it: music shows as off, while
    // vibration, with nothing stored by this test, shows as on.
    engine::Prefs::SetInt("MusicState", 0);
    StartGame();
    if (HasFatalFailure()) return;
    Start().ShowSettings();
    world->RunUntil([&] { return Screens().GetTopScreen() == "Settings"; }, 100000);
    auto* music = Find<engine::Toggle>("Music");
    auto* vibro = Find<engine::Toggle>("Vibration");
    ASSERT_TRUE(music && vibro);
    EXPECT_FALSE(music->IsOn());
    EXPECT_TRUE(vibro->IsOn());
    vibro->SetIsOn(false);
    music->SetIsOn(true);
    auto settings = world->GetContainer().Resolve<game::progress::IUserSettings>();
    EXPECT_FALSE(settings->VibroEnabled());
    EXPECT_TRUE(settings->MusicEnabled());
    // The fallback of 1 differs from the expected 0, so the check fails if the toggle never wrote
    // the key.
    EXPECT_EQ(engine::Prefs::GetInt("VibroState", 1), 0);
}

TEST_F(MenusTest, FourStarsOpenTheStorePageThreeOnlyClose) {
    std::vector<std::string> opened;
    sdk::PageOpener::SetHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    StartGame();
    if (HasFatalFailure()) return;
    // Four and three lie on either side of the limit: four stars open one page, three open none,
    // and both return to the start screen.
    for (int stars : {4, 3}) {
        SCOPED_TRACE(stars);
        opened.clear();
        Screens().Push("RateUs", nullptr, nullptr);
        Frames(30);
        auto& rate = *Find<RateUsUIController>("RateUs");
        auto* exit = Find<engine::Button>("Exit");
        ASSERT_NE(exit, nullptr);
        EXPECT_FALSE(exit->Interactable()) << "the exit waits 3 s";
        // 60 * 3 frames stand for the 3 s wait and two more give it a margin, on top of the 30
        // frames that have already run.
        Frames(60 * 3 + 2);
        EXPECT_TRUE(exit->Interactable());
        if (stars == 4) {
            EXPECT_FALSE(Find<engine::Button>("Submit")->Interactable()) << "no rating yet";
        }
        rate.OnStarClicked(stars);
        EXPECT_TRUE(Find<engine::Button>("Submit")->Interactable());
        rate.OnSubmitClicked();
        EXPECT_EQ(opened.size(), stars > 3 ? 1u : 0u);
        Frames(30);
        EXPECT_EQ(Screens().GetTopScreen(), "Start");
    }
}

}  // namespace
