/*
 * Checks how adverts are played for the game, with the offline SDK standing behind the supplier
 * and set to show adverts or to have none. A small component awaits the supplier in a routine, and
 * the tests move the world's time forward to just before and just after each expected moment.
 * Start has to run first in each scene test, since it sets the SDK options, loads the scene and
 * resolves the supplier. Rewards add an input blocker, repeated checks and an error screen to the
 * plain show-and-wait of interstitials. The last test runs SkipAds, which needs no scene or SDK.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "game/ads/OrvekAds.h"
#include "game/ads/SkipAds.h"
#include "game/contracts/IAdsSupplier.h"
#include "game/contracts/OrvekConstants.h"
#include "game/screens/ScreenTestSupport.h"
#include "sdk/OfflineSdk.h"
#include "sdk/SdkOptions.h"

using namespace game;
using testing_support::ScreenObject;

namespace {

// Plays one rewarded attempt as gameplay does, in a routine.
class RewardPlayer : public engine::Component {
public:
    // Set only when the awaited advert call has finished; a routine that is stopped midway leaves
    // it false.
    bool done = false;
    // The place is taken by value, so the routine owns its copy across waits. The supplier is a
    // bare pointer and must outlive the routine.
    engine::Routine Play(IAdsSupplier* ads, std::string place) {
        co_await ads->PlayReward(place);
        done = true;
    }
    engine::Routine PlayInterstitial(IAdsSupplier* ads, std::string place) {
        co_await ads->PlayInterstitial(place);
        done = true;
    }
};

class OrvekAdsTest : public testing_support::ScreenSceneBase, public ::testing::Test {
protected:
    std::shared_ptr<IAdsSupplier> ads;
    RewardPlayer* player = nullptr;
    // Unscaled times at which adverts appeared, so they can be compared even while the time scale
    // is 0.
    std::vector<double> shownAt;

    // The options go in before the scene loads, and "Game" is pushed so that a game screen lies on
    // the stack when an advert starts. initSeconds is 0, so tests need not wait for the SDK first.
    void Start(sdk::AdsMode mode, double advertSeconds = 2.0, bool skipRewarded = false) {
        sdk::SdkOptions options;
        options.initSeconds = 0;
        options.ads = mode;
        options.advertSeconds = advertSeconds;
        options.skipRewarded = skipRewarded;
        sdk::SdkOptions::Override(options);
        LoadScene({ScreenObject("Game"), ScreenObject("AdvertError")});
        screens->Push("Game", nullptr);
        ads = world->GetContainer().Resolve<IAdsSupplier>();
        player = world->CreateGameObject("Player")->AddComponent<RewardPlayer>();
        sdk::OfflineSdk::Instance().Adverts().Shown.Subscribe(
            [this](sdk::AdvertKind, std::string) { shownAt.push_back(engine::Time::UnscaledTimeAsDouble()); });
    }
    // Changes availability in the middle of a test without reloading the scene. Starting from the
    // current options keeps the advert length and the skip setting.
    void SetAdverts(sdk::AdsMode mode) {
        sdk::SdkOptions options = sdk::SdkOptions::Current();
        options.ads = mode;
        sdk::OfflineSdk::Instance().Adverts().Configure(options);
    }
    bool Blocked() { return engine::GameObject::Find("InputBlocker") != nullptr; }
};

TEST_F(OrvekAdsTest, TheInstallerBindsTheScenesSupplier) {
    Start(sdk::AdsMode::Test);
    auto* component = engine::GameObject::Find("Adverts")->GetComponent<ads::OrvekAds>();
    // The container hands out the interface, so the cast is needed to show that it is the very
    // component in the scene and not a second instance.
    EXPECT_EQ(dynamic_cast<ads::OrvekAds*>(ads.get()), component);
    EXPECT_TRUE(ads->IsRewardReady(OrvekConstants::REWARD_REVIVE));
    EXPECT_TRUE(ads->IsInterstitialReady(OrvekConstants::INTERSTITIAL_AFTER_LEVEL));
}

TEST_F(OrvekAdsTest, AnInterstitialCallsBackWhenItClosesOrAtOnceWhenNoneShows) {
    Start(sdk::AdsMode::Test, 1.0);
    int closed = 0;
    ads->PlayInterstitial(OrvekConstants::INTERSTITIAL_AFTER_LEVEL, [&] { ++closed; });
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(ads->IsInterstitialReady(OrvekConstants::INTERSTITIAL_AFTER_LEVEL)) << "one advert at a time";
    // The advert lasts 1 s: 0.9 s is just short of its end, and the next 0.2 s passes it.
    world->RunFor(0.9);
    EXPECT_EQ(closed, 0);
    world->RunFor(0.2);
    EXPECT_EQ(closed, 1);

    // The routine form waits the same way.
    player->StartRoutine(player->PlayInterstitial(ads.get(), OrvekConstants::INTERSTITIAL_AFTER_CHOICE));
    world->RunFor(0.5);
    EXPECT_FALSE(player->done);
    world->RunFor(0.6);
    EXPECT_TRUE(player->done);

    SetAdverts(sdk::AdsMode::Unavailable);
    ads->PlayInterstitial(OrvekConstants::INTERSTITIAL_AFTER_LEVEL, [&] { ++closed; });
    // Checked with no tick in between, so the callback must run inside the call itself.
    EXPECT_EQ(closed, 2) << "none available: at once";
    ads->PlayInterstitial(OrvekConstants::INTERSTITIAL_AFTER_LEVEL, nullptr);  // and no callback is fine
    world->RunFor(2.0);
    // The count staying at 2 also shows that the call without a callback did not run an earlier
    // one again.
    EXPECT_EQ(closed, 2);
}

TEST_F(OrvekAdsTest, ARewardBlocksInputWhileItShowsAndTellsWhetherItWasEarned) {
    for (bool skip : {false, true}) {
        // The supplier and the screens belong to the old world, so they are let go before it
        // restarts. Start then fills them and the player again.
        ads.reset();
        screens.reset();
        Restart();
        Start(sdk::AdsMode::Test, 1.0, skip);
        player->StartRoutine(player->Play(ads.get(), OrvekConstants::REWARD_REVIVE));
        // No tick has passed yet: the routine runs up to its first wait as it starts, so input is
        // blocked from the same frame.
        EXPECT_TRUE(Blocked());
        world->RunFor(0.9);
        EXPECT_TRUE(Blocked());
        EXPECT_FALSE(player->done);
        world->RunFor(0.2);
        EXPECT_TRUE(player->done);
        EXPECT_FALSE(Blocked());
        EXPECT_EQ(ads->WasRewardSkipped(), skip);
    }
}

TEST_F(OrvekAdsTest, ARewardThatComesAtTheThirdCheckShowsAfterTwoRealPausesEvenWhenPaused) {
    Start(sdk::AdsMode::Unavailable);
    engine::Time::SetTimeScale(0.0f);  // the app lost focus: the checks go on in real time
    const double start = engine::Time::UnscaledTimeAsDouble();
    player->StartRoutine(player->Play(ads.get(), OrvekConstants::REWARD_PAGE_HINT));
    // Checks fall at 0, 0.5 and 1.0 s. Adverts become available at 0.75 s, after the second check
    // has failed and before the third.
    world->RunFor(0.75);
    SetAdverts(sdk::AdsMode::Test);
    world->RunFor(0.5);
    // Must stop the test on failure, because the next line reads the first entry.
    ASSERT_EQ(shownAt.size(), 1u);
    // The tolerance leaves room for the pauses ending on frame boundaries.
    EXPECT_NEAR(shownAt[0] - start, 1.0, 0.04);
}

TEST_F(OrvekAdsTest, NoRewardAfterEveryCheckShowsTheErrorScreenAndCountsAsSkipped) {
    Start(sdk::AdsMode::Unavailable);
    std::shared_ptr<Request> errorRequest;
    Screen("AdvertError")->Requested().Subscribe([&](std::shared_ptr<Request> r) {
        errorRequest = r;
        EXPECT_FALSE(Blocked()) << "the blocker is lifted before the error screen shows";
    });
    player->StartRoutine(player->Play(ads.get(), OrvekConstants::REWARD_SPECIAL_PAGE));
    // The tenth check falls at 4.5 s, yet the error is not up at 4.9 s: a pause follows the last
    // check too, which puts the error at about 5 s.
    world->RunFor(4.9);
    EXPECT_EQ(errorRequest, nullptr);
    EXPECT_TRUE(Blocked());
    world->RunFor(0.2);  // ten checks, half a second apart
    ASSERT_NE(errorRequest, nullptr);
    EXPECT_EQ(screens->GetTopScreen(), "AdvertError");
    world->RunFor(1.0);
    EXPECT_FALSE(player->done) << "until the player closes the error screen";
    // The attempt waits on the request of the error screen, so resolving it stands for the player
    // closing the screen. The tick lets the routine carry on.
    errorRequest->Resolve();
    world->Tick();
    EXPECT_TRUE(player->done);
    EXPECT_TRUE(ads->WasRewardSkipped());
}

TEST_F(OrvekAdsTest, AnErrorScreenThatCannotShowStillEndsTheAttempt) {
    Start(sdk::AdsMode::Unavailable);
    engine::ScopedLogCapture log;
    // Its reference names a screen nobody registered (a content mistake).
    engine::GameObject::Find("Adverts")->GetComponent<ads::OrvekAds>()->m_errorScreen = "screens/demo_home.json";
    player->StartRoutine(player->Play(ads.get(), OrvekConstants::REWARD_REVIVE));
    // Long enough for all ten checks and their pauses. With no error screen to wait for, the
    // attempt must end by itself and not hang.
    world->RunFor(5.2);
    EXPECT_TRUE(player->done);
    EXPECT_TRUE(ads->WasRewardSkipped());
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[OrvekAds] the error screen screens/demo_home.json cannot be shown"));
}

TEST_F(OrvekAdsTest, AStoppedAttemptLiftsTheInputBlocker) {
    Start(sdk::AdsMode::Unavailable);
    player->StartRoutine(player->Play(ads.get(), OrvekConstants::REWARD_REVIVE));
    // After 1 s the attempt is still between checks, with the blocker up.
    world->RunFor(1.0);
    EXPECT_TRUE(Blocked());
    // The routine never gets past its wait, so lifting the blocker cannot depend on code that
    // follows the wait.
    player->StopAllRoutines();
    world->Tick();
    EXPECT_FALSE(Blocked());
}

TEST_F(OrvekAdsTest, APopRightAfterAnInterstitialPopsTheGamesScreenNeverTheAdvert) {
    Start(sdk::AdsMode::Test, 1.0);
    bool closed = false;
    ads->PlayInterstitial(OrvekConstants::INTERSTITIAL_AFTER_COLORING_WIN, [&] { closed = true; });
    // Pops while the advert is showing. "Game" was the only screen on the stack, so the top is
    // empty afterwards, and the advert stays because it is not on that stack.
    screens->Pop(nullptr);  // as the coloring screen's win flow does
    world->Tick();
    EXPECT_EQ(screens->GetTopScreen(), "");
    EXPECT_NE(engine::GameObject::Find("TestAdvert"), nullptr) << "still on screen";
    EXPECT_FALSE(closed);
    world->RunFor(1.0);
    EXPECT_TRUE(closed);
    EXPECT_EQ(engine::GameObject::Find("TestAdvert"), nullptr);
}

TEST(SkipAdsTest, NothingShowsAndEveryRewardIsEarnedAfterASecond) {
    // A bare world is enough here: it only runs the routine and moves time.
    engine::World world;
    ads::SkipAds skip;
    auto* player = world.CreateGameObject("Player")->AddComponent<RewardPlayer>();
    int called = 0;
    skip.PlayInterstitial(OrvekConstants::INTERSTITIAL_AFTER_LEVEL, [&] { ++called; });
    // Called back within the call, before any time has passed.
    EXPECT_EQ(called, 1);
    player->StartRoutine(player->Play(&skip, OrvekConstants::REWARD_REVIVE));
    // 0.95 s lies just before the one-second wait ends, and the 0.1 s below goes past it.
    world.RunFor(0.95);
    EXPECT_FALSE(player->done);
    world.RunFor(0.1);
    EXPECT_TRUE(player->done);
    EXPECT_FALSE(skip.WasRewardSkipped());
}

}  // namespace
