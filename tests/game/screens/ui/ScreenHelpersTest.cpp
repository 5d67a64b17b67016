// The screen helpers that close screens, drive overlays and react to level
// events: UIAnimation, CurtainHandler, MainCameraSwitcher, and HoldButton
// pressed through the event system of a small scene.
#include <gtest/gtest.h>

#include <optional>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/EventSystem.h"
#include "game/contracts/IDimScreen.h"
#include "game/contracts/ILevelState.h"
#include "game/contracts/Request.h"
#include "game/screens/ui/CurtainHandler.h"
#include "game/screens/ui/MainCameraSwitcher.h"
#include "game/screens/ui/UIAnimation.h"
#include "support/FakeLevelState.h"
#include "support/FakeScreens.h"

using namespace engine;
using namespace game::screens;

namespace {

// Seconds per tick, shared by the worlds and by Frames; 20 ticks make one second.
constexpr double Dt = 0.05;

// Pops keep their callback for the test to run: the pop "completes" then.
struct PoppingScreens : testing_support::FakeScreenManager {
    // A name means that there is a screen to pop. A test sets it to the empty string to stand for
    // an empty stack.
    std::string top = "Animation";
    std::vector<std::function<void()>> pops;
    void Pop(std::function<void()> callback) override {
        calls.push_back("Pop");
        pops.push_back(std::move(callback));
    }
    std::string GetTopScreen() const override { return top; }
};

// Stands in for the screen dimmer and keeps the order of the curtain calls. The check for a
// missing callback sits in here, so it applies to every call a test causes.
struct RecordingDimmer : game::story::IDimScreen {
    std::vector<bool> curtains;
    void Shadow(bool, std::function<void()>) override {}
    void Curtain(bool active, std::function<void()> callback) override {
        curtains.push_back(active);
        EXPECT_FALSE(callback) << "set from a scene event: no callback";
    }
    // The timed form passes on to the untimed one, so both end up in the same list and get the
    // same callback check.
    void Curtain(bool active, float, std::function<void()> callback) override { Curtain(active, std::move(callback)); }
    // These coroutines finish at once, so code that waits for them would not be held up.
    Routine ShadowWait(bool) override { co_return; }
    Routine CurtainWait(bool) override { co_return; }
};

// Binds the three fakes before a test creates any component, so that components can resolve them
// when they wake. The tests keep the same shared objects in order to raise events and read the
// recorded calls.
class ScreenHelpersTest : public ::testing::Test {
protected:
    World world{World::Options{Dt}};
    std::shared_ptr<PoppingScreens> screens = std::make_shared<PoppingScreens>();
    std::shared_ptr<RecordingDimmer> dimmer = std::make_shared<RecordingDimmer>();
    std::shared_ptr<testing_support::FakeLevelState> level = std::make_shared<testing_support::FakeLevelState>();

    void SetUp() override {
        world.GetContainer().BindInstance<game::IScreenManager>(screens);
        world.GetContainer().BindInstance<game::story::IDimScreen>(dimmer);
        world.GetContainer().BindInstance<game::app::ILevelState>(level);
    }
    void Frames(double seconds) {
        // Adding 0.5 rounds to the nearest tick. The quotient 0.3 / 0.05 can fall just below 6,
        // and plain truncation would then run 5 ticks instead of 6.
        for (int i = 0; i < static_cast<int>(seconds / Dt + 0.5); ++i) world.Tick();
    }
    // A screen animated by a half-second timeline.
    UIAnimation* AnimatedScreen() {
        GameObject* go = world.CreateGameObject("Animation");
        auto* director = go->AddComponent<PlayableDirector>();
        // The timeline has no tracks, since only its length matters: 0.5 seconds are 10 ticks
        // until the director stops by itself.
        director->SetAsset(TimelineAsset::LoadFromText(R"({"duration": 0.5, "tracks": []})", "half_second.json"));
        auto* animation = go->AddComponent<UIAnimation>();
        animation->m_director = director;
        return animation;
    }
};

TEST_F(ScreenHelpersTest, UIAnimationPopsWhenTheTimelineStopsAndResolvesOnceThePopHasCompleted) {
    UIAnimation* animation = AnimatedScreen();
    auto request = std::make_shared<game::Request>();
    int resolved = 0;
    request->OnResolved([&] { ++resolved; });
    animation->OnRequest(request);
    animation->PlayAnimation();
    animation->PlayAnimation();  // played again before it stopped: still one pop
    Frames(0.3);
    EXPECT_TRUE(screens->calls.empty()) << "still playing";
    // Six ticks have passed and eight more follow, 14 in all, which goes beyond the 10 ticks of
    // the timeline.
    Frames(0.4);
    ASSERT_EQ(screens->calls, (std::vector<std::string>{"Pop"}));
    EXPECT_EQ(resolved, 0) << "not before the pop has completed";
    // Running the stored callback is the moment the pop completes, and the request may be resolved
    // only from here on.
    screens->pops.front()();
    EXPECT_EQ(resolved, 1);
    EXPECT_EQ(animation->CurrentRequest(), nullptr);

    // A stop after that (the director stopped by hand) is no longer heard.
    animation->m_director->Play();
    animation->m_director->Stop();
    EXPECT_EQ(screens->calls.size(), 1u);
}

TEST_F(ScreenHelpersTest, UIAnimationWithoutARequestOrOnAnEmptyStack) {
    UIAnimation* animation = AnimatedScreen();
    animation->PlayAnimation();
    Frames(1);
    // An assertion that ends the test, because calling front on an empty vector would be undefined
    // behaviour.
    ASSERT_EQ(screens->pops.size(), 1u);
    screens->pops.front()();  // nothing stored: nothing resolved, no crash

    // An empty stack pops nothing and never calls back: the caller still hears the end.
    screens->top = "";
    auto request = std::make_shared<game::Request>();
    animation->OnRequest(request);
    animation->PlayAnimation();
    Frames(1);
    // The one call is still that of the first show, so no second pop was asked for. The request is
    // resolved without any callback.
    EXPECT_EQ(screens->calls.size(), 1u);
    EXPECT_TRUE(request->IsResolved());
}

TEST_F(ScreenHelpersTest, UIAnimationResolvesTheRequestOfItsShowEvenIfDestroyedDuringThePop) {
    UIAnimation* animation = AnimatedScreen();
    auto first = std::make_shared<game::Request>();
    animation->OnRequest(first);
    animation->PlayAnimation();
    Frames(1);
    ASSERT_EQ(screens->pops.size(), 1u);
    auto second = std::make_shared<game::Request>();
    // The waiting pop belongs to the first show. Its callback must keep the first request itself;
    // reading the current request when it runs would resolve the second one too early.
    animation->OnRequest(second);  // pushed again while the pop ran
    screens->pops.front()();
    EXPECT_TRUE(first->IsResolved());
    EXPECT_FALSE(second->IsResolved()) << "the new show's request waits for its own end";
    EXPECT_EQ(animation->CurrentRequest(), second);

    animation->PlayAnimation();
    Frames(1);
    ASSERT_EQ(screens->pops.size(), 2u);
    // The screen is destroyed between the pop and its completion, so the callback has to resolve
    // the request without relying on a living component.
    Object::Destroy(animation->GetGameObject());
    world.Tick();
    // The first entry has already run for the first show, so the pop of the second show is the
    // last one in the list.
    screens->pops.back()();
    EXPECT_TRUE(second->IsResolved()) << "the screen went, its caller must not wait for ever";
}

// The recorded order shows that each call passes straight through; RecordingDimmer itself checks
// that no callback comes along.
TEST_F(ScreenHelpersTest, CurtainHandlerSetsTheCurtainWithoutACallback) {
    auto* handler = world.CreateGameObject("curtain")->AddComponent<CurtainHandler>();
    handler->SetCurtain(true);
    handler->SetCurtain(false);
    EXPECT_EQ(dimmer->curtains, (std::vector<bool>{true, false}));
}

TEST(CurtainHandlerTest, WithoutADimmerItWarnsAndDoesNothing) {
    // A world with no bindings at all, which is why this test does without the fixture and its
    // SetUp.
    World bare{World::Options{Dt}};
    ScopedLogCapture log;
    bare.CreateGameObject("lonely")->AddComponent<CurtainHandler>()->SetCurtain(true);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "[CurtainHandler] 'lonely': no IDimScreen"));
}

TEST_F(ScreenHelpersTest, MainCameraSwitcherHidesTheMenuCameraWhileALevelIsLoaded) {
    GameObject* camera = world.CreateGameObject("MenuCamera");
    // The switcher sits on a different object from the camera, so hiding the camera does not
    // deactivate the switcher along with it.
    auto* switcher = world.CreateGameObject("switcher")->AddComponent<MainCameraSwitcher>();
    switcher->m_cameraObject = camera;
    level->loaded();  // before its first frame: not yet listening
    EXPECT_TRUE(camera->ActiveSelf());
    // The first tick is when the switcher starts to listen; the same event that was ignored above
    // now hides the camera.
    world.Tick();
    level->loaded();
    EXPECT_FALSE(camera->ActiveSelf());
    level->unloaded();
    EXPECT_TRUE(camera->ActiveSelf());

    // The camera is visible at this point, so its staying visible through the next load event
    // shows that the subscription has ended.
    Object::Destroy(switcher);
    world.Tick();
    level->loaded();  // a destroyed switcher no longer listens
    EXPECT_TRUE(camera->ActiveSelf());
    Object::Destroy(camera);
    world.Tick();
    auto* orphan = world.CreateGameObject("orphan")->AddComponent<MainCameraSwitcher>();
    orphan->m_cameraObject = nullptr;
    world.Tick();
    level->loaded();  // no camera: nothing to do, no crash
}

// A hold-to-fast-forward button as a scene wires it: pointer down speeds the
// game up, pointer up brings it back.
constexpr const char* HoldScene = R"({"objects": [
  {"id": "canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"id": "hold", "components": [
      {"type": "RectTransform", "fields": {"m_sizeDelta": [200, 100]}},
      {"type": "Image"},
      {"type": "HoldButton", "fields": {
        "m_pressed": [{"target": "speed", "method": "Faster"}],
        "m_released": [{"target": "speed", "method": "Slower"}]}}]}]},
  {"id": "speed", "components": [{"type": "FastForward"}]}]})";

TEST_F(ScreenHelpersTest, HoldButtonRaisesPressedOnPointerDownAndReleasedOnPointerUp) {
    // The button is 200 by 100 in the middle of a 400 by 800 screen, so it covers x 100 to 300 and
    // y 350 to 450. The point (200, 400) hits it and (10, 10) does not.
    Screen::SetSize(400, 800);
    Scene* scene = world.Scenes().CreateScene("hold");
    SceneLoader::LoadFromText(world, *scene, HoldScene, "hold.json");
    // Gives the loaded objects their first frame before any pointer event is sent.
    world.Tick();
    auto& events = world.System<EventSystem>();
    const Vector2 centre{200, 400};
    events.Feed(EventSystem::PointerAction::Down, 0, centre);
    // Read without a tick in between: Feed raises the event at once, and the scene's wiring calls
    // Faster, which sets the scale to 4.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 4.0f);
    world.Tick();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 4.0f) << "held";
    events.Feed(EventSystem::PointerAction::Up, 0, centre);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);

    events.Feed(EventSystem::PointerAction::Down, 0, {10, 10});  // beside the button
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    events.Feed(EventSystem::PointerAction::Up, 0, {10, 10});

    // A finger that slides off before lifting still releases: the game must not stay fast.
    events.Feed(EventSystem::PointerAction::Down, 0, centre);
    // The pointer leaves the button while still down, so the release has to go to the object that
    // was pressed, not to whatever lies under the pointer when it lifts.
    events.Feed(EventSystem::PointerAction::Move, 0, {10, 10});
    events.Feed(EventSystem::PointerAction::Up, 0, {10, 10});
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
