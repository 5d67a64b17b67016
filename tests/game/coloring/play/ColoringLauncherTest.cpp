// The development launcher keeps its page open: left or won, the page opens
// again once its screen is gone.
#include "game/coloring/play/ColoringLauncher.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "game/contracts/ColoringRequest.h"
#include "game/contracts/Orvek.h"
#include "sdk/SdkOptions.h"
#include "support/FakeScreens.h"
#include "support/GameTestSupport.h"

namespace {

// Runs the launcher in a game world whose screen manager is a fake that logs each push and keeps
// its request. The test plays the part of the coloring screen: it calls the request's give-up or
// win callback and sets `stacked` to say whether the screen is still there. The length of the
// fake's log then shows when the launcher opened the page again.
class ColoringLauncherTest : public testing_support::GameTestBase, public ::testing::Test {
protected:
    std::shared_ptr<testing_support::FakeScreenManager> screens = std::make_shared<testing_support::FakeScreenManager>();

    void SetUp() override {
        world->GetContainer().BindInstance<game::IScreenManager>(screens);
        world->GetContainer().BindInstance<game::IScreenReferences>(
            std::make_shared<testing_support::FakeScreenReferences>(screens));
        sdk::SdkOptions options;
        // Shorter than the first 0.5 s run, so the SDK is ready within it and the first push can
        // be expected there.
        options.initSeconds = 0.1;
        sdk::SdkOptions::Override(options);
        game::ads::Orvek::init({"test"});
    }
    std::shared_ptr<game::ColoringRequest> Request(size_t i) const {
        // An index past the last push throws from at(), and a request of another type gives null.
        return std::dynamic_pointer_cast<game::ColoringRequest>(screens->requests.at(i));
    }
};

TEST_F(ColoringLauncherTest, OpensThePageAgainOnceItIsLeftOrWon) {
    auto* launcher = world->CreateGameObject("Launcher")->AddComponent<game::coloring::ColoringLauncher>();
    launcher->m_page = 2;
    world->RunFor(0.5);
    ASSERT_EQ(screens->calls, std::vector<std::string>{"Push screens/coloring.json"}) << "once the SDK is ready";
    EXPECT_EQ(Request(0)->Page().Index, 2);

    world->RunFor(0.5);
    EXPECT_EQ(screens->calls.size(), 1u) << "nothing more while the page is open";
    Request(0)->GiveUpCallback()(nullptr);
    world->RunFor(0.1);
    ASSERT_EQ(screens->calls.size(), 2u) << "left: opened again";

    Request(1)->WinBumpCallback()(nullptr);
    // Set before the world runs again, so the launcher finds the screen still present at its next
    // update and has to wait.
    screens->stacked = true;  // the winning screen is still on its way out
    world->RunFor(0.5);
    EXPECT_EQ(screens->calls.size(), 2u);
    screens->stacked = false;
    world->RunFor(0.1);
    EXPECT_EQ(screens->calls.size(), 3u) << "won: opened again once the screen is gone";
}

}  // namespace
