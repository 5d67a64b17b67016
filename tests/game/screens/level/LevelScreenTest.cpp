// The level screen's end of a level: a win with the rate prompt not due goes
// to the win caller in the same frame, a win with it due waits for the
// prompt's answer, and a loss runs curtain down, pop, reload, curtain up;
// leaving the level by its back button takes the loss's way back, once, and
// drops the choice on screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/ui/CanvasGroup.h"
#include "game/contracts/IChoiceMaker.h"
#include "game/contracts/ILevelLoader.h"
#include "game/screens/level/LevelScreen.h"
#include "support/Recorder.h"

namespace {

using game::app::Result;
using testing_support::Recorder;

struct Services : game::story::IDimScreen, game::IScreenManager, game::app::ILevelLoader, game::app::IWinCaller, game::IScreenReferences,
                  game::story::IChoiceMaker {
    Recorder r;
    std::shared_ptr<game::Request> pushed;
    void Shadow(bool, std::function<void()> cb) override { if (cb) cb(); }
    void Curtain(bool a, std::function<void()> cb) override { Curtain(a, 0, std::move(cb)); }
    void Curtain(bool a, float, std::function<void()> cb) override {
        r.Add(a ? "curtain down" : "curtain up");
        if (cb) cb();
    }
    engine::Routine ShadowWait(bool) override { co_return; }
    engine::Routine CurtainWait(bool) override { co_return; }
    game::IScreen* GetScreen(const std::string&) const override { return nullptr; }
    void RegisterScreen(game::IScreen&) override {}
    void UnregisterScreen(game::IScreen&) override {}
    bool HasScreen(const std::string&) const override { return true; }
    bool HasStacked(const std::string&) const override { return false; }
    void Push(const std::string& id, std::shared_ptr<game::Request> rq, std::function<void()>) override {
        r.Add("push " + id);
        pushed = rq;
    }
    void Pop(std::function<void()> cb) override {
        r.Add("pop");
        if (cb) cb();
    }
    void Pop(const std::string&, std::function<void()>) override {}
    void Replace(const std::string&, std::shared_ptr<game::Request>, std::function<void()>) override {}
    std::string GetTopScreen() const override { return ""; }
    // loader
    game::app::LevelID CurrentLevelID() const override { return {}; }
    bool IsBusy() const override { return busy; }
    bool busy = false;
    bool IsLevelLoaded() const override { return true; }
    void LoadLevel(game::app::LevelID, Callback) override {}
    void UnloadLevel(Callback) override {}
    void TransitionLevel(game::app::LevelID, Callback) override {}
    void TransitionNextLevel(Callback) override {}
    void ReloadLevel(Callback cb) override {
        r.Add("reload");
        if (cb) cb();
    }
    engine::Event<>& LevelLoaded() override { return loaded; }
    engine::Event<>& LevelUnloaded() override { return loaded; }
    engine::Event<> loaded;
    // win caller
    void ShowWin(Result result) override { r.Add("win " + result.Dance.key); }
    // references
    std::shared_ptr<game::ScreenReference> Get(const std::string& key) override;
    // choice buttons
    void PresentChoice(const std::vector<game::story::Option>&, int, std::function<void(int)>) override {}
    void ShowOutcomeAndHide(int, game::app::OutcomeType, float, std::function<void()>) override {}
    void HideInstant() override { r.Add("choices hidden"); }
};

class Reference : public game::ScreenReference {
public:
    using ScreenReference::ScreenReference;
    bool IsLoaded() const override { return true; }
    void Load(std::function<void()> cb) override { cb(); }
    void Unload() override {}
};

std::shared_ptr<game::ScreenReference> Services::Get(const std::string& key) {
    auto ref = std::make_shared<Reference>(std::shared_ptr<game::IScreenManager>(std::shared_ptr<void>(), this));
    ref->m_screenID = key;
    return ref;
}

class LevelScreenTest : public ::testing::Test {
protected:
    LevelScreenTest() {
        auto& c = world.GetContainer();
        c.BindInstance<game::story::IDimScreen>(services);
        c.BindInstance<game::IScreenManager>(services);
        c.BindInstance<game::app::ILevelLoader>(services);
        c.BindInstance<game::app::IWinCaller>(services);
        c.BindInstance<game::IScreenReferences>(services);
        c.BindInstance<game::story::IChoiceMaker>(services);
        auto* go = world.CreateGameObject("LevelScreen");
        go->AddComponent<engine::CanvasGroup>();
        screen = go->AddComponent<game::screens::LevelScreen>();
        screen->m_rateUsScreen = "RateUs";
    }
    engine::World world;
    std::shared_ptr<Services> services = std::make_shared<Services>();
    game::screens::LevelScreen* screen = nullptr;
};

TEST_F(LevelScreenTest, AWinWithoutARatePromptGoesStraightToTheWinSequence) {
    screen->RatePromptDue = [] { return false; };
    Result won = Result::MakeCompleted();
    won.Dance = "dances/tovik.json";
    screen->OnLevelEnded(won);
    EXPECT_EQ(services->r.lines, (std::vector<std::string>{"win dances/tovik.json"}));
}

TEST_F(LevelScreenTest, AWinWithADueRatePromptWaitsForItsAnswer) {
    screen->RatePromptDue = [] { return true; };
    screen->OnLevelEnded(Result::MakeCompleted());
    EXPECT_EQ(services->r.lines, (std::vector<std::string>{"push RateUs"}));
    services->pushed->Resolve();
    services->pushed->Resolve();  // a second answer starts no second win
    EXPECT_EQ(services->r.lines, (std::vector<std::string>{"push RateUs", "win "}));
}

TEST_F(LevelScreenTest, ALossReloadsTheLevelBehindTheCurtain) {
    screen->OnLevelEnded(Result::MakeFailed());
    EXPECT_EQ(services->r.lines, (std::vector<std::string>{"curtain down", "pop", "reload", "curtain up"}));
}

TEST_F(LevelScreenTest, LeavingTakesTheLossWayBackOncePerPlay) {
    // The choice on screen goes while the curtain covers it.
    const std::vector<std::string> back{"curtain down", "choices hidden", "pop", "reload", "curtain up"};
    screen->RatePromptDue = [] { return false; };
    screen->LeaveLevel();
    screen->LeaveLevel();  // a second press while on the way out
    EXPECT_EQ(services->r.lines, back);

    services->r.lines.clear();
    screen->Show(nullptr, nullptr);  // a new play (no level is published here)
    services->busy = true;
    screen->LeaveLevel();  // the loader is still busy: nothing to give up yet
    EXPECT_TRUE(services->r.lines.empty());
    services->busy = false;
    screen->OnLevelEnded(Result::MakeCompleted());  // the play ended: back is no longer a loss
    services->r.lines.clear();  // (the win)
    screen->LeaveLevel();
    EXPECT_TRUE(services->r.lines.empty());
}

}  // namespace
