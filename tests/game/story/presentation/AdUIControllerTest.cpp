// The timed placeholder screen resolves its request and pops after its duration.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "game/contracts/IScreenManager.h"
#include "support/FakeScreens.h"
#include "game/story/presentation/AdUIController.h"

namespace {

// The advert controller is run in a bare world against a fake screen manager, with frames of 1/60
// s, so its 2 s duration is 120 frames. The checks bracket that end: after 115 frames (1.92 s)
// nothing has happened, and after 125 (2.08 s) the request is resolved and exactly one pop was
// made.
TEST(AdUIControllerTest, ResolvesAndPopsAfterItsDurationOfGameTime) {
    engine::World world;
    auto screens = std::make_shared<testing_support::FakeScreenManager>();
    screens->hasScreens = false;
    world.GetContainer().BindInstance<game::IScreenManager>(screens);
    auto* controller = world.CreateGameObject("Ad")->AddComponent<game::story::AdUIController>();
    controller->m_duration = 2.0f;
    auto request = std::make_shared<game::story::AdRequest>();
    controller->OnRequest(request);
    for (int i = 0; i < 115; ++i) world.Tick();
    EXPECT_FALSE(request->IsResolved());
    EXPECT_EQ(screens->Pops(), 0);
    for (int i = 0; i < 10; ++i) world.Tick();
    EXPECT_TRUE(request->IsResolved());
    EXPECT_EQ(screens->Pops(), 1);
}

}  // namespace
