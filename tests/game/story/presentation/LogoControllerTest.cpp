// The logo: Open, then Idle until the first level starts, then Close and gone;
// a start during Open waits for Open to complete. Uses the shipped logo skeleton
// (Open 1 s, Close 0.5 s) and the game's level state from the main scene.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/contracts/ILevelListener.h"
#include "game/story/presentation/LogoController.h"
#include "support/GameTestSupport.h"

namespace {

using game::story::LogoController;

class LogoControllerTest : public testing_support::GameTestBase, public ::testing::Test {
protected:
    LogoControllerTest() {
        testing_support::LoadGameServices(*world, "[]");
        engine::GameObject* go = world->CreateGameObject("Logo");
        go->SetActive(false);
        skeleton = go->AddComponent<engine::skeleton::SkeletonAnimation>();
        skeleton->m_skeletonData = "skeletons/logo/skeleton.json";
        logo = go->AddComponent<LogoController>();
        logo->m_logo = skeleton;
        go->SetActive(true);
        listener = world->GetContainer().Resolve<game::app::ILevelListener>();
    }
    std::string Playing() const {
        auto* entry = skeleton->GetAnimationState()->GetCurrent(0);
        return entry ? entry->AnimationName() : "";
    }
    void Run(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) world->Tick();
    }

    engine::skeleton::SkeletonAnimation* skeleton = nullptr;
    LogoController* logo = nullptr;
    std::shared_ptr<game::app::ILevelListener> listener;
};

TEST_F(LogoControllerTest, IdlesUntilTheFirstLevelStartsThenCloses) {
    Run(0.1);
    EXPECT_EQ(Playing(), "Open");
    Run(1.5);
    EXPECT_EQ(Playing(), "Idle");
    Run(3.0);
    EXPECT_EQ(Playing(), "Idle") << "idles as long as no level has started";
    listener->OnLevelStarted();
    Run(0.1);
    EXPECT_EQ(Playing(), "Close");
    Run(0.6);
    EXPECT_FALSE(logo->GetGameObject()->ActiveSelf());
}

TEST_F(LogoControllerTest, AStartDuringOpenWaitsForOpenToComplete) {
    Run(0.2);
    listener->OnLevelStarted();
    EXPECT_TRUE(logo->ShouldClose());
    Run(0.5);
    EXPECT_EQ(Playing(), "Open") << "Open is not cut short";
    Run(0.4);  // Open completed at 1 s; the idle loop began, then Close
    EXPECT_EQ(Playing(), "Close");
    Run(0.6);
    EXPECT_FALSE(logo->GetGameObject()->ActiveSelf());
}

}  // namespace
