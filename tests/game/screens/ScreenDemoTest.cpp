/*
 * Loads a demo scene through the build list and plays it with taps and key presses. Input is
 * queued and then handled by a world tick, so its effect on the top screen can be read after that
 * tick. Waits of 0.5 s let the fades finish, since a screen that is still fading takes no press.
 */
#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "support/GameTestSupport.h"
#include "game/contracts/IScreenManager.h"
#include "sdk/SdkOptions.h"

namespace {

// The shipped demo scene, tapped through the event system as a player would.
class ScreenDemoTest : public testing_support::GameTestBase, public ::testing::Test {
protected:
    std::shared_ptr<game::IScreenManager> screens;
    void SetUp() override {
        sdk::SdkOptions options;
        options.initSeconds = 0;
        options.advertSeconds = 1.0;
        sdk::SdkOptions::Override(options);
        // Tap and HitAt multiply by the same 540 and 960; with another size here their points
        // would miss the buttons.
        engine::Screen::SetSize(540, 960);
        world->Scenes().SetBuildList(engine::BuildList::FromFile(engine::Content::Root() / "scenes" / "build.json"));
        auto load = world->Scenes().LoadSceneAsync("screen_demo");
        Finish(load);
        ASSERT_EQ(load->Error(), "");
        screens = world->GetContainer().Resolve<game::IScreenManager>();
        world->RunFor(0.5);
    }
    // A tap at a normalised point, (0, 0) top left.
    void Tap(float x, float y) {
        auto& input = world->System<engine::Input>();
        const engine::Vector2 at{x * 540.0f, y * 960.0f};
        // Down and up go into separate ticks, so the press is handled before the release arrives.
        input.QueuePointer({engine::PointerEvent::Kind::Down, 0, at});
        world->Tick();
        input.QueuePointer({engine::PointerEvent::Kind::Up, 0, at});
        world->Tick();
    }
    std::string HitAt(float x, float y) {
        // Raycast counts y from the bottom and the pointer from the top: for 0.255 the raycast
        // gets 0.745 * 960 = 715.2, while Tap goes to 244.8.
        auto hit = world->System<engine::EventSystem>().Raycast({x * 540.0f, (1 - y) * 960.0f});
        return hit.gameObject ? hit.gameObject->Name() : "";
    }
};

TEST_F(ScreenDemoTest, TheHomeScreensButtonsPushTheirScreens) {
    EXPECT_EQ(screens->GetTopScreen(), "DemoHome");
    EXPECT_EQ(HitAt(0.5f, 0.255f), "PushSecond");
    Tap(0.5f, 0.255f);
    EXPECT_EQ(screens->GetTopScreen(), "DemoSecond");
}

TEST_F(ScreenDemoTest, EscapePressesTheTopScreensOwnBackButtonOnlyOnceItTakesInput) {
    Tap(0.5f, 0.255f);
    ASSERT_EQ(screens->GetTopScreen(), "DemoSecond");
    auto& input = world->System<engine::Input>();
    input.QueueKey(engine::KeyCode::Escape, true);
    world->Tick();
    EXPECT_EQ(screens->GetTopScreen(), "DemoSecond") << "still fading in: its button takes no press";
    // Released here so that the next key down is a new press.
    input.QueueKey(engine::KeyCode::Escape, false);
    world->RunFor(0.5);
    input.QueueKey(engine::KeyCode::Escape, true);
    world->Tick();
    EXPECT_EQ(screens->GetTopScreen(), "DemoHome");
    input.QueueKey(engine::KeyCode::Escape, false);
    world->RunFor(0.5);

    // The home screen has no back button: Escape does nothing there (and pops nothing).
    input.QueueKey(engine::KeyCode::Escape, true);
    world->Tick();
    EXPECT_EQ(screens->GetTopScreen(), "DemoHome");
}

TEST_F(ScreenDemoTest, APopupFromItsOwnSceneIsLoadedOnDemandAndUnloadedWhenClosed) {
    Tap(0.5f, 0.595f);
    // The popup's scene has to load first, so the screen arrives some time after the tap and the
    // test waits for it.
    EXPECT_TRUE(world->RunUntil([&] { return screens->GetTopScreen() == "DemoPopup"; }, 30));
    EXPECT_NE(world->Scenes().GetSceneByName("screen_demo_popup"), nullptr);
    world->RunFor(0.5);
    Tap(0.5f, 0.506f);
    world->RunFor(0.5);
    EXPECT_EQ(screens->GetTopScreen(), "DemoHome");
    EXPECT_EQ(world->Scenes().GetSceneByName("screen_demo_popup"), nullptr);
}

}  // namespace
