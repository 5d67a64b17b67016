/*
 * Checks the placeholder adverts and the cross-promotion from the outside, through callbacks,
 * trace entries and the game objects they put into the world. An advert can end by Dismiss, by a
 * tap sent through the event system or by its time running out, and the tests cover all three.
 * Each test builds the SDK through Make, which also turns on the trace capture that Traced later
 * reads.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/prefs/ScopedDataFolder.h"
#include "engine/script/Trace.h"
#include "sdk/OfflineSdk.h"

using namespace sdk;

namespace {

class TestAdvertsTest : public ::testing::Test {
protected:
    engine::ScopedDataFolder data;
    engine::World world;

    // Capture is switched on before the instance is fetched, so entries are kept from the SDK's
    // first action. An initSeconds of 0 spares the tests a wait for initialisation.
    OfflineSdk& Make(bool skipRewarded = false) {
        SdkOptions options;
        options.initSeconds = 0;
        options.advertSeconds = 3.0;
        options.skipRewarded = skipRewarded;
        SdkOptions::Override(options);
        world.System<engine::Trace>().SetCapture(true);
        return OfflineSdk::Instance();
    }
    // rfind with position 0 is a starts-with test. Adverts become "type kind place" and
    // cross-promotion entries just their type; other entries are dropped, so unrelated tracing
    // cannot upset the comparisons.
    std::vector<std::string> Traced() {
        std::vector<std::string> lines;
        for (const auto& e : world.System<engine::Trace>().Entries()) {
            const std::string type = e["type"];
            if (type.rfind("advert_", 0) == 0)
                lines.push_back(type + " " + e["kind"].get<std::string>() + " " + e["place"].get<std::string>());
            else if (type.rfind("cross_promo", 0) == 0)
                lines.push_back(type);
        }
        return lines;
    }
};

TEST_F(TestAdvertsTest, ATapClosesTheAdvertAtOnceAndARewardedOneStillRewards) {
    OfflineSdk& sdk = Make();
    std::vector<bool> rewards;
    sdk.ShowRewarded("ad_rewarded_revive", [&](bool earned) { rewards.push_back(earned); });
    world.RunFor(0.5);
    EXPECT_TRUE(sdk.Adverts().IsShowing());
    // 3.0 seconds less the 0.5 already run leaves 2.5, measured on the unscaled clock.
    EXPECT_NEAR(sdk.Adverts().SecondsLeft(engine::Time::UnscaledTimeAsDouble()), 2.5, 0.02);
    sdk.Adverts().Dismiss();
    EXPECT_FALSE(sdk.Adverts().IsShowing());
    // No time is run after Dismiss, so the callback must come from within that call.
    EXPECT_EQ(rewards, std::vector<bool>{true});
    sdk.Adverts().Dismiss();  // nothing showing: nothing happens
    EXPECT_EQ(rewards.size(), 1u);

    int closed = 0;
    ASSERT_TRUE(sdk.ShowInterstitial("ad_interstitial_afterLevel", [&] { ++closed; }));
    world.RunFor(3.05);
    EXPECT_EQ(closed, 1) << "by itself after the advert time";
    // Dismissal and timeout leave the same closed entry, and each advert is closed before the next
    // is shown.
    EXPECT_EQ(Traced(), (std::vector<std::string>{"advert_shown rewarded ad_rewarded_revive",
                                                  "advert_closed rewarded ad_rewarded_revive",
                                                  "advert_shown interstitial ad_interstitial_afterLevel",
                                                  "advert_closed interstitial ad_interstitial_afterLevel"}));
}

TEST_F(TestAdvertsTest, TheCrossPromotionShowsAndHidesOnce) {
    OfflineSdk& sdk = Make();
    std::vector<bool> changes;
    sdk.CrossPromoChanged.Subscribe([&](bool shown) { changes.push_back(shown); });
    sdk.ShowCrossPromo();
    sdk.ShowCrossPromo();
    EXPECT_TRUE(sdk.IsCrossPromoShown());
    sdk.HideCrossPromo();
    sdk.HideCrossPromo();
    // Four calls give two notifications: repeating a state that already holds raises no event.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(Traced(), (std::vector<std::string>{"cross_promo_shown", "cross_promo_hidden"}));
}

TEST_F(TestAdvertsTest, TheAdvertIsAPlaceholderAboveEverythingThatATapCloses) {
    OfflineSdk& sdk = Make();
    // The pointer positions below are in this screen size: {270, 480} is its centre, while {270,
    // 100} lies far from the middle and shows that the backdrop reaches there too.
    engine::Screen::SetSize(540, 960);
    std::vector<bool> rewards;
    sdk.ShowRewarded("ad_rewarded_specialChoice", [&](bool earned) { rewards.push_back(earned); });
    engine::GameObject* view = engine::GameObject::Find("TestAdvert");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetScene(), world.Scenes().PersistentScene()) << "it survives scene changes";
    EXPECT_GT(view->GetComponent<engine::Canvas>()->SortingOrder(), 10000) << "above the game's canvases";
    world.Tick();
    auto hit = world.System<engine::EventSystem>().Raycast({270, 100});
    ASSERT_TRUE(hit.gameObject);
    EXPECT_EQ(hit.gameObject->Name(), "Backdrop") << "it takes the touches meant for the game";

    // A tap (down and up through the event system) closes it; the reward is earned.
    world.System<engine::EventSystem>().Feed(engine::EventSystem::PointerAction::Down, 0, {270, 480});
    world.System<engine::EventSystem>().Feed(engine::EventSystem::PointerAction::Up, 0, {270, 480});
    EXPECT_EQ(rewards, std::vector<bool>{true});
    // The reward is checked before this tick and the view's absence after it, so the callback does
    // not depend on the object being gone.
    world.Tick();
    EXPECT_EQ(engine::GameObject::Find("TestAdvert"), nullptr);

    sdk.ShowCrossPromo();
    EXPECT_NE(engine::GameObject::Find("CrossPromo"), nullptr);
    sdk.HideCrossPromo();
    world.Tick();
    EXPECT_EQ(engine::GameObject::Find("CrossPromo"), nullptr);
}

}  // namespace
