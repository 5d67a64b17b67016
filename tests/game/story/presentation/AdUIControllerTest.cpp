// The timed placeholder screen resolves its request and pops after its duration.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "game/contracts/IScreenManager.h"
#include "game/story/presentation/AdUIController.h"

namespace {

struct CountingScreens : game::IScreenManager {
    int pops = 0;
    game::IScreen* GetScreen(const std::string&) const override { return nullptr; }
    void RegisterScreen(game::IScreen&) override {}
    void UnregisterScreen(game::IScreen&) override {}
    bool HasScreen(const std::string&) const override { return false; }
    bool HasStacked(const std::string&) const override { return false; }
    void Push(const std::string&, std::shared_ptr<game::Request>, std::function<void()>) override {}
    void Pop(std::function<void()>) override { ++pops; }
    void Pop(const std::string&, std::function<void()>) override {}
    void Replace(const std::string&, std::shared_ptr<game::Request>, std::function<void()>) override {}
    std::string GetTopScreen() const override { return ""; }
};

TEST(AdUIControllerTest, ResolvesAndPopsAfterItsDurationOfGameTime) {
    engine::World world;
    auto screens = std::make_shared<CountingScreens>();
    world.GetContainer().BindInstance<game::IScreenManager>(screens);
    auto* controller = world.CreateGameObject("Ad")->AddComponent<game::story::AdUIController>();
    controller->m_duration = 2.0f;
    auto request = std::make_shared<game::story::AdRequest>();
    controller->OnRequest(request);
    for (int i = 0; i < 115; ++i) world.Tick();
    EXPECT_FALSE(request->IsResolved());
    EXPECT_EQ(screens->pops, 0);
    for (int i = 0; i < 10; ++i) world.Tick();
    EXPECT_TRUE(request->IsResolved());
    EXPECT_EQ(screens->pops, 1);
}

}  // namespace
