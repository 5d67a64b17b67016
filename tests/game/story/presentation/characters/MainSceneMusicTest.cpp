#include <gtest/gtest.h>

#include "engine/audio/Haptics.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/di/Container.h"
#include "game/app/AppStartup.h"
#include "game/contracts/ILevelLoader.h"
#include "game/contracts/IMusicPlayer.h"
#include "game/contracts/IUserSettings.h"
#include "game/contracts/VibrationController.h"
#include "sdk/SdkOptions.h"
#include "support/GameTestSupport.h"

namespace {

// The main scene publishes its music player and vibrator, so the story's
// markers and the album reach them through the container.
class MainSceneMusicTest : public testing_support::GameTestBase, public ::testing::Test {
protected:
    void SetUp() override {
        sdk::SdkOptions options;
        options.initSeconds = 0;
        sdk::SdkOptions::Override(options);
        ASSERT_NO_FATAL_FAILURE(LoadMainScene());
        world->Tick();
    }
};

TEST_F(MainSceneMusicTest, MusicAndVibrationAreServicesThatHonourTheSettings) {
    auto music = world->GetContainer().Resolve<game::story::IMusicPlayer>();
    auto vibration = world->GetContainer().Resolve<game::story::VibrationController>();
    auto settings = world->GetContainer().Resolve<game::progress::IUserSettings>();
    auto& channels = world->System<engine::MusicPlayer>();
    ASSERT_TRUE(channels.CurrentClip());
    EXPECT_NE(channels.CurrentClip()->Name().find("music_gentle"), std::string::npos) << "the default music plays from the start";

    settings->SetMusicEnabled(false);
    EXPECT_FALSE(channels.Enabled());
    settings->SetMusicEnabled(true);
    EXPECT_TRUE(channels.Enabled());

    settings->SetVibroEnabled(false);
    vibration->VibrateLight();
    EXPECT_EQ(world->System<engine::Haptics>().LightCount(), 0);
    settings->SetVibroEnabled(true);
    vibration->VibrateLight();
    EXPECT_EQ(world->System<engine::Haptics>().LightCount(), 1);
    // The loading screen loads the current level behind the menus, and a level
    // brings its own music: let that happen before changing the music here.
    auto loader = world->GetContainer().Resolve<game::app::ILevelLoader>();
    world->RunUntil([&] { return loader->IsLevelLoaded() && !loader->IsBusy(); }, 2000);
    music->ChangeMusic("audio/music_deliberate.wav", 0.1f, 0.1f);
    world->RunUntil([&] { return channels.CurrentClip()->Name().find("deliberate") != std::string::npos; }, 60);
    EXPECT_NE(channels.CurrentClip()->Name().find("deliberate"), std::string::npos);
}

}  // namespace
