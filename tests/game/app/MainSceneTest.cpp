#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/core/GameObject.h"
#include "game/ads/OrvekAds.h"
#include "game/ads/OrvekAnalytics.h"
#include "game/contracts/IAdsSupplier.h"
#include "game/contracts/IScreenManager.h"
#include "game/album/Book.h"
#include "game/app/AppStartup.h"
#include "game/app/ApplicationManager.h"
#include "game/contracts/ILevel.h"
#include "game/contracts/ILevelOwner.h"
#include "game/app/TrackApplicationLoaded.h"
#include "game/coloring/engine/IPainter.h"
#include "game/contracts/ILevelListener.h"
#include "game/contracts/ILevelLoader.h"
#include "game/contracts/ILibrary.h"
#include "game/contracts/IStoreUserProgress.h"
#include "game/contracts/ITimerTracker.h"
#include "game/progress/UpgradeManager.h"
#include "game/progress/UserProgressTracker.h"
#include "sdk/SdkOptions.h"
#include "support/GameTestSupport.h"

using namespace game::app;
using namespace game::progress;
using engine::Prefs;

namespace {

class MainSceneTest : public testing_support::GameTestBase, public ::testing::Test {
protected:
    // What the player does: start the SDK, then load the main scene.
    void StartGame() {
        sdk::SdkOptions options;
        options.initSeconds = 0;
        sdk::SdkOptions::Override(options);
        ASSERT_NO_FATAL_FAILURE(LoadMainScene());
    }
    template <typename T>
    std::shared_ptr<T> Get() {
        return world->GetContainer().Resolve<T>();
    }
    // The root component of the loaded level scene (any kind of level, or one type of it).
    template <typename T = ILevel>
    T* LoadedLevel() {
        for (auto* s : world->Scenes().LoadedScenes())
            for (auto* root : s->GetRootGameObjects())
                if (auto* level = root->GetComponent<T>()) return level;
        return nullptr;
    }
};

// What the player checks at start-up: every shipped scene builds, so no
// component it names is missing its ENGINE_REGISTER_COMPONENT.
TEST(ShippedContent, EveryShippedSceneBuildsWithRegisteredTypes) {
    engine::World world;
    world.Scenes().SetBuildList(engine::BuildList::FromFile(engine::Content::Root() / "scenes" / "build.json"));
    EXPECT_GE(world.Scenes().GetBuildList().scenes.size(), 2u);
    EXPECT_NO_THROW(world.Scenes().CheckBuildList());
}

TEST_F(MainSceneTest, TheInstallerWiresTheServicesEagerOnesAtOnce) {
    // Unreadable stored values warn when their owner is made, which shows when that happens.
    Prefs::SetString("TrackedPages", "[oops");
    Prefs::SetString("timersValue", "{oops");
    engine::ScopedLogCapture log;
    StartGame();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "[OrvekAnalytics]")) << "analytics is eager";
    // The eager daily-gift starter needs the gift manager, which needs the timers.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "[TimerSaver]")) << "the gift starter is eager";
    auto timers = Get<ITimerTracker>();
    EXPECT_EQ(timers, Get<ITimerTracker>()) << "one cached instance";
    EXPECT_EQ(dynamic_cast<void*>(Get<ILevelLoader>().get()), dynamic_cast<void*>(Get<ILevelOwner>().get()))
        << "the loader and the owner are one instance";

    // The stored-data upgrade is eager and runs when the scene starts: a first install here.
    EXPECT_TRUE(log->Contains("[UpgradeScript] Creating with version " + UpgradeManager::CurrentVersion().ToString()));
    EXPECT_EQ(Prefs::GetString("AppVersion"), UpgradeManager::CurrentVersion().ToString());
    EXPECT_GT(Get<game::album::Book>()->PageCount(), 0) << "the album's book is bound";
    EXPECT_NE(Get<game::coloring::IPainter>(), nullptr);
    EXPECT_EQ(dynamic_cast<game::ads::OrvekAds*>(Get<game::IAdsSupplier>().get()),
              engine::GameObject::Find("Adverts")->GetComponent<game::ads::OrvekAds>())
        << "the scene's advert supplier";
    EXPECT_EQ(Get<game::IScreenManager>(), Get<game::IScreenManager>()) << "one screen stack";
    EXPECT_TRUE(Get<game::IScreenManager>()->HasScreen("AdvertError"));

    auto progress = Get<IStoreUserProgress>();
    ASSERT_NE(progress, nullptr);
    EXPECT_NE(dynamic_cast<UserProgressTracker*>(progress.get()), nullptr) << "the scene's tracker component";

    // The application-loaded report went out once; the loading screen's later call adds nothing.
    TrackApplicationLoaded::Track();
    int reports = 0;
    for (auto& call : testing_support::AnalyticsCalls()) reports += call == "trackApplicationLoaded []";
    EXPECT_EQ(reports, 1);

    // After the first scene: 60 frames per second, the game speed, frozen without focus.
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    ApplicationManager::SetGameSpeed(1.5f);
    world->SetFocus(false);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    ApplicationManager::SetGameSpeed(2.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f) << "the setter does not look at focus";
    world->SetFocus(true);
    world->SetFocus(false);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    world->SetFocus(true);
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
}

TEST_F(MainSceneTest, EveryLevelOfTheCatalogueLoadsThroughTheLoader) {
    StartGame();
    auto library = Get<ILibrary>();
    auto loader = Get<ILevelLoader>();
    int levels = 0;
    for (Story story : {Story::ManiacLateSpaceEarly, Story::ManiacEarlySpaceLate, Story::TovikStory}) {
        auto range = library->LevelRange(story);
        EXPECT_GE(range.length, 2) << ToString(story);
        for (int i = range.start; i < range.End(); ++i) {
            LevelID id(story, i);
            SCOPED_TRACE(id.ToString());
            loader->TransitionLevel(id);
            world->RunUntil([&] { return !loader->IsBusy() && loader->IsLevelLoaded(); }, 20);
            ASSERT_NE(LoadedLevel<ILevel>(), nullptr);
            EXPECT_EQ(library->LevelByScene(*LoadedLevel<ILevel>()->Scene()), id);
            EXPECT_EQ(loader->CurrentLevelID(), id);
            ++levels;
        }
    }
    EXPECT_EQ(levels, 9);  // 3 + 3 timeline placeholders, 3 page-based Tovik levels
}

TEST_F(MainSceneTest, ProgressTimersAndTrackedPagesSurviveARestart) {
    const auto start = engine::DateTime::FromCivil(2024, 6, 1, 12);
    engine::WallClock::Freeze(start);
    StartGame();
    auto loader = Get<ILevelLoader>();
    loader->LoadLevel(LevelID(Story::ManiacLateSpaceEarly, 0));
    world->RunUntil([&] { return loader->IsLevelLoaded(); }, 20);
    auto listener = Get<ILevelListener>();
    ASSERT_NE(LoadedLevel(), nullptr);
    // The level's own flow is tested with the level; here the level state hears a won play.
    listener->OnLevelStarted();
    listener->OnChoiceStarted(0);
    listener->OnChoiceEnded(0, OutcomeType::Good);
    listener->OnLevelFinished(Result::MakeCompleted());
    Get<IStoreUserProgress>()->OpenGift(PageID(4));
    Get<ITimerTracker>()->SetTimer(TimerIdentifiers::DAILY_REWARD_PAGE, engine::TimeSpan::FromHours(24));

    Restart();
    engine::WallClock::Freeze(start + engine::TimeSpan::FromHours(2));
    testing_support::ClearAnalytics();
    StartGame();
    auto progress = Get<IStoreUserProgress>();
    EXPECT_EQ(progress->GetLastUnlocked(Story::ManiacLateSpaceEarly), LevelID(Story::ManiacLateSpaceEarly, 1));
    EXPECT_EQ(progress->GetLastPlayedStory(), Story::ManiacLateSpaceEarly);
    EXPECT_EQ(progress->OpenedGifts(), std::vector<PageID>{PageID(4)});
    auto timers = Get<ITimerTracker>();
    EXPECT_TRUE(timers->IsTicking(TimerIdentifiers::DAILY_REWARD_PAGE));
    EXPECT_EQ(timers->GetRemainingTime(TimerIdentifiers::DAILY_REWARD_PAGE), engine::TimeSpan::FromHours(22));

    // The page answered before the restart is not reported again.
    loader = Get<ILevelLoader>();
    loader->LoadLevel(LevelID(Story::ManiacLateSpaceEarly, 0));
    world->RunUntil([&] { return loader->IsLevelLoaded(); }, 20);
    Get<ILevelListener>()->OnChoiceEnded(0, OutcomeType::Bad);
    for (auto& call : testing_support::AnalyticsCalls()) EXPECT_EQ(call.find("page_choice"), std::string::npos) << call;
}

}  // namespace
