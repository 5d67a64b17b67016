// The real level screen of the menus scene hosts a page-based level as well as
// a timeline one: from launch, the Tovik story's first (page-based) level is
// loaded behind the start screen, Play starts it, its choice is answered on
// the level screen's choice buttons, and leaving the level stops its pages and
// brings the start screen back with a fresh copy loaded.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/event/Event.h"
#include "engine/prefs/DataFolder.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/app/AppStartup.h"
#include "game/contracts/ILevelLoader.h"
#include "game/contracts/ILevelState.h"
#include "game/contracts/IScreenManager.h"
#include "game/menus/StartUIController.h"
#include "game/screens/level/LevelScreen.h"
#include "sdk/SdkOptions.h"
#include "support/GameTestSupport.h"

namespace {

using game::app::LevelID;
using game::app::OutcomeType;
using game::app::Story;

class LevelFlowTest : public testing_support::GameTestBase, public ::testing::Test {
protected:
    void StartGame() {
        sdk::SdkOptions options;
        options.initSeconds = 0.1;
        sdk::SdkOptions::Override(options);
        ASSERT_NO_FATAL_FAILURE(LoadMainScene());
        // Loads take real time on worker threads while frames run as fast as they compute.
        world->RunUntil([&] { return Top() == "Start" && !engine::GameObject::Find("Loading"); }, 100000);
        ASSERT_EQ(Top(), "Start");
    }
    std::string Top() { return world->GetContainer().Resolve<game::IScreenManager>()->GetTopScreen(); }
    game::app::ILevelLoader& Loader() { return *world->GetContainer().Resolve<game::app::ILevelLoader>(); }
    game::app::ILevelState& State() { return *world->GetContainer().Resolve<game::app::ILevelState>(); }
    bool RunUntil(const std::function<bool()>& done) { return world->RunUntil(done, 100000); }
};

TEST_F(LevelFlowTest, APageLevelPlaysOnTheRealLevelScreenAndStopsWhenLeft) {
    StartGame();
    const LevelID tovik(Story::TovikStory, 0);
    bool loaded = false;
    Loader().TransitionLevel(tovik, [&] { loaded = true; });
    ASSERT_TRUE(RunUntil([&] { return loaded; }));

    std::vector<OutcomeType> finished;
    int choicesStarted = 0;
    engine::ScopedSubscription<> started(State().ChoiceStarted(), [&] { ++choicesStarted; });
    engine::ScopedSubscription<> done(State().ChoiceFinished(), [&] { finished.push_back(State().CurrentChoiceOption()); });

    engine::GameObject::Find("Start")->GetComponent<game::menus::StartUIController>()->StartLevel();
    ASSERT_TRUE(RunUntil([&] { return Top() == "LevelScreen" && choicesStarted == 1; }));
    // The page waits for the player; its options are on the level screen's buttons (the first is good).
    auto* option = engine::GameObject::Find("Option1")->GetComponent<engine::Button>();
    ASSERT_TRUE(RunUntil([&] { return option->GetGameObject()->ActiveInHierarchy() && option->IsInteractable(); }));
    option->Press();
    ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }));
    EXPECT_EQ(finished, std::vector<OutcomeType>{OutcomeType::Good});

    engine::GameObject::Find("LevelScreen")->GetComponent<game::screens::LevelScreen>()->LeaveLevel();
    ASSERT_TRUE(RunUntil([&] { return Top() == "Start" && !Loader().IsBusy() && Loader().IsLevelLoaded(); }));
    EXPECT_EQ(Loader().CurrentLevelID(), tovik);
    // Left, the level's pages went with its scene: no choice of the old play comes later.
    const int startedWhenLeft = choicesStarted;
    for (int i = 0; i < 600; ++i) world->Tick();
    EXPECT_EQ(choicesStarted, startedWhenLeft);
}

}  // namespace
