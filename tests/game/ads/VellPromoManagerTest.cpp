/*
 * Runs the promo manager on simulated world time and checks which visibility changes it announces.
 * Start writes a rules file into the scoped data folder, points the SDK options at it, subscribes
 * to the change event and then creates the component, so each test chooses its own switch and
 * delay. The tests compare the collected shown and hidden values with the expected list.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/ScopedDataFolder.h"
#include "game/contracts/Orvek.h"
#include "game/ads/VellPromoManager.h"
#include "sdk/OfflineSdk.h"
#include "sdk/SdkOptions.h"

namespace {

class VellPromoManagerTest : public ::testing::Test {
protected:
    engine::ScopedDataFolder data;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    game::ads::VellPromoManager* promo = nullptr;
    std::vector<bool> changes;

    void Start(int enabled, int idleSeconds) {
        std::ofstream(data.Path() / "rules.json")
            << R"({"vellPromoEnabled": )" << enabled << R"(, "vellPromoIdleTimeSecond": )" << idleSeconds << "}";
        sdk::SdkOptions options;
        options.initSeconds = 0;
        options.gameConfig = data.Path() / "rules.json";
        sdk::SdkOptions::Override(options);
        game::ads::Orvek::init({});
        sdk::OfflineSdk::Instance().CrossPromoChanged.Subscribe([this](bool shown) { changes.push_back(shown); });
        promo = world->CreateGameObject("Promo")->AddComponent<game::ads::VellPromoManager>();
    }
};

TEST_F(VellPromoManagerTest, OnlyTheLastShowsDelayRunsAndHideCancelsIt) {
    Start(1, 2);
    promo->Show();
    world->RunFor(1.5);
    promo->Show();  // starts the wait again
    // 1.5 s plus 1.9 s is past the first call's 2 s delay, so an empty list shows that the second
    // Show restarted the wait.
    world->RunFor(1.9);
    EXPECT_TRUE(changes.empty());
    world->RunFor(0.2);
    EXPECT_EQ(changes, std::vector<bool>{true}) << "shown once, 2 s after the second call";

    promo->Hide();
    promo->Show();
    promo->Hide();
    // 3 s would be enough for a pending 2 s show to appear.
    world->RunFor(3.0);
    EXPECT_EQ(changes, (std::vector<bool>{true, false})) << "the pending show is forgotten";
}

TEST_F(VellPromoManagerTest, NothingWhenTheRemoteRulesSwitchItOff) {
    Start(0, 0);
    promo->Show();
    world->RunFor(1.0);
    EXPECT_TRUE(changes.empty());
}

}  // namespace
