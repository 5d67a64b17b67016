// The revive screen: countdown text and disappearance after 5 s, the faint
// no-thanks at 3 s, a free revive behind the curtain versus an advert revive
// (granted, skipped), and a decline; every answer resolves before the pop.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/story/presentation/revive/ReviveUIController.h"
#include "support/Recorder.h"

namespace {

using namespace game::story;
using testing_support::Recorder;

// Stands in for the adverts, the dimming screen and the screen manager at once, with one shared
// recorder. Because curtain, advert and pop entries land in the same list, the tests can compare
// their order across services and not just their presence.
struct Services : game::IAdsSupplier, IDimScreen, game::IScreenManager {
    Recorder r;
    bool skip = false;
    bool WasRewardSkipped() const override { return skip; }
    bool IsRewardReady(const std::string&) override { return true; }
    // Records at the start, then holds the caller for three frames, which leaves a window in which
    // the loading state can be observed. The place is taken by value because a coroutine keeps its
    // own copy of such a parameter across suspensions, while a reference could dangle.
    engine::Routine PlayReward(std::string place) override {
        r.Add("reward " + place);
        for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
    }
    void PlayInterstitial(const std::string&, std::function<void()> cb) override { if (cb) cb(); }
    engine::Routine PlayInterstitial(std::string) override { co_return; }
    bool IsInterstitialReady(const std::string&) override { return false; }
    void Shadow(bool, std::function<void()> cb) override { if (cb) cb(); }
    // Forwards to the timed overload so that the curtain is recorded once whichever callback form
    // is used.
    void Curtain(bool a, std::function<void()> cb) override { Curtain(a, 0, std::move(cb)); }
    void Curtain(bool a, float, std::function<void()> cb) override {
        r.Add(a ? "curtain down" : "curtain up");
        if (cb) cb();
    }
    engine::Routine ShadowWait(bool) override { co_return; }
    // Writes the same entries as the callback form but never suspends, so the curtain adds no
    // frames of its own.
    engine::Routine CurtainWait(bool a) override {
        r.Add(a ? "curtain down" : "curtain up");
        co_return;
    }
    game::IScreen* GetScreen(const std::string&) const override { return nullptr; }
    void RegisterScreen(game::IScreen&) override {}
    void UnregisterScreen(game::IScreen&) override {}
    bool HasScreen(const std::string&) const override { return true; }
    bool HasStacked(const std::string&) const override { return false; }
    void Push(const std::string&, std::shared_ptr<game::Request>, std::function<void()>) override {}
    // Records the pop and drops the callback, so nothing that waits for the end of a pop will run
    // in these tests.
    void Pop(std::function<void()>) override { r.Add("pop"); }
    void Pop(const std::string&, std::function<void()>) override {}
    void Replace(const std::string&, std::shared_ptr<game::Request>, std::function<void()>) override {}
    std::string GetTopScreen() const override { return ""; }
};

class ReviveUIControllerTest : public ::testing::Test {
protected:
    // Builds the screen by hand in the order it needs: services bound first, then the controller
    // and its parts, then the request, and the countdown last. The trial flag chooses between the
    // free revive and the advert revive.
    void Open(bool trial) {
        auto& c = world.GetContainer();
        c.BindInstance<game::IAdsSupplier>(services);
        c.BindInstance<IDimScreen>(services);
        c.BindInstance<game::IScreenManager>(services);
        auto* root = world.CreateGameObject("Revive");
        auto Child = [&](const char* name) {
            auto* go = world.CreateGameObject(name);
            go->GetTransform()->SetParent(root->GetTransform(), false);
            return go;
        };
        controller = root->AddComponent<ReviveUIController>();
        controller->m_canvasGroup = root->AddComponent<engine::CanvasGroup>();
        // Two styles with different lines, so showing "Save Mira?" for the CaveGirl request proves
        // a lookup by actor and not just the first entry.
        controller->m_config.m_styles = {{ReviveActor::Tovik, "Save Tovik?"}, {ReviveActor::CaveGirl, "Save Mira?"}};
        controller->m_countdownBar = Child("Bar")->AddComponent<engine::Image>();
        controller->m_countdownText = Child("Seconds")->AddComponent<engine::Text>();
        controller->m_reviveText = Child("Line")->AddComponent<engine::Text>();
        controller->m_noThanksButton = Child("NoThanks")->AddComponent<engine::Image>();
        controller->m_rewardedBadge = Child("Badge");
        controller->m_reviveButtonObject = Child("ReviveButton");
        controller->m_reviveButtonDefault = Child("ReviveDefault");
        controller->m_reviveButtonLoading = Child("ReviveLoading");
        request = std::make_shared<ReviveRequest>();
        request->Actor = ReviveActor::CaveGirl;
        request->IsTrial = trial;
        // Reads Revived at the moment the request resolves, so the controller must set the result
        // before it raises the answer.
        request->OnResolved([this] { services->r.Add(std::string("resolved ") + (request->Revived ? "revived" : "declined")); });
        controller->OnRequestReceived(request);
        controller->StartCountdown();
    }
    void Seconds(double s) {
        // Assumes 60 ticks a second and rounds to the nearest tick: 3.1 s gives 186 ticks and 0.1
        // s gives 6, even if the product falls a hair short.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.Tick();
    }
    std::string CountdownText() const { return controller->m_countdownText.Get()->GetText(); }

    engine::World world;
    std::shared_ptr<Services> services = std::make_shared<Services>();
    ReviveUIController* controller = nullptr;
    std::shared_ptr<ReviveRequest> request;
};

TEST_F(ReviveUIControllerTest, TheCountdownRunsFiveSecondsAndTheDeclineAppearsAtThree) {
    Open(false);
    EXPECT_EQ(controller->m_reviveText.Get()->GetText(), "Save Mira?");
    EXPECT_TRUE(controller->m_rewardedBadge.Get()->ActiveSelf());
    EXPECT_EQ(CountdownText(), "5");
    EXPECT_FALSE(controller->m_noThanksButton.Get()->GetGameObject()->ActiveSelf());
    Seconds(3.1);
    EXPECT_TRUE(controller->m_noThanksButton.Get()->GetGameObject()->ActiveSelf());
    // Now 4.6 s in, with 0.4 s left. The text still says "1", so the remaining time is rounded up.
    Seconds(1.5);
    EXPECT_EQ(CountdownText(), "1") << "the last second";
    EXPECT_TRUE(controller->m_reviveButtonObject.Get()->ActiveSelf());
    // At 5.1 s the countdown is over. The revive button is gone, but the request stays unanswered
    // until the player declines.
    Seconds(0.5);
    EXPECT_FALSE(controller->m_reviveButtonObject.Get()->ActiveSelf()) << "only declining remains";
    controller->OnSkipClicked();
    // The whole list is compared, so a stray advert or curtain entry on a decline would fail too.
    EXPECT_EQ(services->r.lines, (std::vector<std::string>{"resolved declined", "pop"}));
}

TEST_F(ReviveUIControllerTest, ATrialReviveIsFreeBehindTheCurtain) {
    Open(true);
    EXPECT_FALSE(controller->m_rewardedBadge.Get()->ActiveSelf());
    controller->OnReviveClicked();
    Seconds(0.5);
    // The answer and the pop both fall between curtain down and curtain up, which hides the change
    // of screen. No reward entry may appear, since a trial costs no advert.
    EXPECT_EQ(services->r.lines, (std::vector<std::string>{"curtain down", "resolved revived", "pop", "curtain up"}));
}

// The advert revive: the countdown holds while the advert plays, and the
// answer is the advert's result.
class AdvertReviveTest : public ReviveUIControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AdvertReviveTest, HoldsTheCountdownAndAnswersWithTheAdvertsResult) {
    const bool skipped = GetParam();
    services->skip = skipped;
    Open(false);
    Seconds(1.0);
    controller->OnReviveClicked();
    // Taken right after the click, with about 4 s left, as the level the countdown must keep.
    const float held = controller->TimeLeft();
    EXPECT_TRUE(controller->m_reviveButtonLoading.Get()->ActiveSelf());
    // Six ticks outlast the three-frame advert, so the checks below also cover the answer and the
    // pop.
    Seconds(0.1);
    EXPECT_FLOAT_EQ(controller->TimeLeft(), held) << "the bar keeps its level while the advert plays";
    EXPECT_EQ(services->r.lines, (std::vector<std::string>{"reward ad_rewarded_revive",
                                                           std::string("resolved ") + (skipped ? "declined" : "revived"), "pop"}));
    // Input stays off after the answer, so a second press cannot resolve the request again.
    EXPECT_FALSE(controller->m_canvasGroup.Get()->m_interactable);
}

// Bool supplies false and true, giving one run with the advert watched and one with it skipped.
INSTANTIATE_TEST_SUITE_P(WatchedOrSkipped, AdvertReviveTest, ::testing::Bool());

}  // namespace
