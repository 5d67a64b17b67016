// The choice row: layout by option count, picks by tap and by digit key, the
// rewarded option's advert (granted and skipped), one-time special options
// remembered under their BuyChoice key, and reveal/hide timing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/ScopedDataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/contracts/IAdsSupplier.h"
#include "game/story/levels/Option.h"
#include "game/story/pages/ChoiceOption.h"
#include "game/story/presentation/ChoiceUI.h"
#include "game/story/presentation/ChoiceButtonConstructor.h"

namespace {

using game::app::OutcomeType;
using namespace game::story;

// An advert that lasts `frames` frames and grants or skips its reward.
class FakeAds : public game::IAdsSupplier {
public:
    // Copied into skipped only when an advert ends, so a test may set it at any time before then.
    bool skip = false;
    int frames = 3;
    std::vector<std::string> rewards;
    bool WasRewardSkipped() const override { return skipped; }
    bool IsRewardReady(const std::string&) override { return true; }
    // The place is recorded before the first wait, so a test can count adverts that started, not
    // just those that finished. The string is taken by value because the coroutine must keep it
    // across its suspensions.
    engine::Routine PlayReward(std::string place) override {
        rewards.push_back(place);
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
        skipped = skip;
    }
    // Calls back before returning, so no frames need to pass.
    void PlayInterstitial(const std::string&, std::function<void()> cb) override {
        if (cb) cb();
    }
    engine::Routine PlayInterstitial(std::string) override { co_return; }
    bool IsInterstitialReady(const std::string&) override { return false; }

private:
    bool skipped = false;
};

OutcomeConfig::Style MakeStyle(OutcomeType type, bool rewarded, engine::Color border) {
    OutcomeConfig::Style s;
    s.m_type = type;
    s.m_isRewarded = rewarded;
    s.m_borderColor = border;
    s.m_startingColor = {1, 1, 1, 1};
    return s;
}

// Builds a row of three buttons under one layout, wired by hand. No level state is bound, which is
// why keys built during these tests carry LevelID::None.
class ChoiceUITest : public ::testing::Test {
protected:
    ChoiceUITest() {
        world.GetContainer().BindInstance<game::IAdsSupplier>(ads);
        OutcomeConfig config;
        // OneTimeSpecial has no style of its own here: it borrows Special until it is bought and
        // Good afterwards.
        config.m_outcomeStyles = {MakeStyle(OutcomeType::Good, false, {0, 1, 0, 1}),
                                  MakeStyle(OutcomeType::Bad, false, {1, 0, 0, 1}),
                                  MakeStyle(OutcomeType::Special, true, {1, 0.8f, 0, 1})};
        engine::GameObject* row = world.CreateGameObject("ChoiceButtons");
        layout = row->AddComponent<engine::HorizontalLayoutGroup>();
        constructor = row->AddComponent<SpecialsButtonConstructor>();
        constructor->m_config = config;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* go = world.CreateGameObject("Option" + std::to_string(i + 1));
            go->GetTransform()->SetParent(row->GetTransform(), false);
            go->AddComponent<engine::Button>();  // before the ChoiceButton, which finds it when made
            auto* b = go->AddComponent<ChoiceButton>();
            b->m_background = go->AddComponent<engine::Image>();
            engine::GameObject* ring = world.CreateGameObject("Ring");
            ring->GetTransform()->SetParent(go->GetTransform(), false);
            b->m_outcomeBorder = ring->AddComponent<engine::Image>();
            engine::GameObject* icon = world.CreateGameObject("Icon");
            icon->GetTransform()->SetParent(go->GetTransform(), false);
            b->m_icon = icon->AddComponent<engine::Image>();
            b->m_outcomeIcon = icon->AddComponent<engine::Image>();
            buttons.push_back(b);
        }
        ui = row->AddComponent<ChoiceUI>();
        ui->m_config = config;
        ui->m_layout = layout;
        // Indexed by the option count less one: two options take the entry at index 1, which is
        // 40.
        ui->m_spacings = {0, 40, 20};
        // The order here fixes the numbering used everywhere: buttons[1] answers to Alpha2 and is
        // reported to the callback as 1.
        for (auto* b : buttons) ui->m_buttons.push_back(b);
        world.Tick();
    }
    // A frame is 1/60 s, so 15 frames are 0.25 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick();
    }
    // Presses the button component directly without ticking the world, so a plain option's pick is
    // reported before this returns, while a rewarded one still needs frames for its advert.
    void Tap(int button) { buttons[button]->GetGameObject()->GetComponent<engine::Button>()->Press(); }
    // Holds the key for one frame and releases it in the next, so each call takes two frames and a
    // later press of the same key counts as a new one.
    void PressKey(engine::KeyCode key) {
        world.System<engine::Input>().QueueKey(key, true);
        world.Tick();
        world.System<engine::Input>().QueueKey(key, false);
        world.Tick();
    }
    static std::vector<Option> Options(std::vector<OutcomeType> types) {
        std::vector<Option> out;
        for (auto t : types) {
            Option o;
            o.m_outcome = t;
            out.push_back(o);
        }
        return out;
    }

    // Declared before the world so that it is constructed first and destroyed last; the world must
    // not outlive the data folder.
    engine::ScopedDataFolder data;
    engine::World world;
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    engine::HorizontalLayoutGroup* layout = nullptr;
    SpecialsButtonConstructor* constructor = nullptr;
    ChoiceUI* ui = nullptr;
    std::vector<ChoiceButton*> buttons;
    // Indices in the order the callbacks reported them; a repeated or unwanted pick shows up as an
    // extra entry.
    std::vector<int> picks;
};

TEST_F(ChoiceUITest, ButtonsStartHidden) {
    for (auto* b : buttons) EXPECT_FALSE(b->GetGameObject()->ActiveSelf());
}

TEST_F(ChoiceUITest, TwoOptionsShowTwoButtonsWithTheirSpacing) {
    ui->PresentChoice(Options({OutcomeType::Good, OutcomeType::Bad}), 1, [&](int i) { picks.push_back(i); });
    EXPECT_FLOAT_EQ(layout->m_spacing, 40.0f);
    EXPECT_TRUE(buttons[0]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(buttons[1]->GetGameObject()->ActiveSelf());
    // A button without an option is left inactive, not merely disabled.
    EXPECT_FALSE(buttons[2]->GetGameObject()->ActiveSelf());
    Frames(15);
    EXPECT_FLOAT_EQ(buttons[0]->GetTransform()->LocalScale().x, 1.0f) << "grown in after 0.2 s";
}

// The row has three buttons, so 0 and 4 are the nearest counts on either side of the valid range
// of 1 to 3.
TEST_F(ChoiceUITest, OptionCountOutsideTheRowIsAnError) {
    EXPECT_THROW(ui->PresentChoice({}, 1, nullptr), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(ui->PresentChoice(Options({OutcomeType::Good, OutcomeType::Good, OutcomeType::Good, OutcomeType::Good}), 1, nullptr),
                 engine::ArgumentOutOfRangeException);
}

TEST_F(ChoiceUITest, DigitKeyPicksAndLaterPicksSelectNothing) {
    ui->PresentChoice(Options({OutcomeType::Good, OutcomeType::Bad, OutcomeType::Good}), 1, [&](int i) { picks.push_back(i); });
    Frames(2);
    PressKey(engine::KeyCode::Alpha2);
    ASSERT_EQ(picks, std::vector<int>{1});
    // One pick locks the other buttons too, so the tap and the key press below must both be
    // ignored.
    EXPECT_FALSE(buttons[0]->Interactable());
    Tap(0);
    PressKey(engine::KeyCode::Alpha3);
    EXPECT_EQ(picks, std::vector<int>{1}) << "after a pick nothing else is selected";
    // A third of a second, enough for the enlarging to settle; the tolerance below allows for a
    // scale reached by animation.
    Frames(20);
    EXPECT_NEAR(buttons[1]->GetTransform()->LocalScale().x, 1.15f, 1e-3) << "the pick is enlarged";
}

TEST_F(ChoiceUITest, RewardedOptionSelectsOnlyWhenTheAdvertRewards) {
    auto options = Options({OutcomeType::Good, OutcomeType::Special});
    ui->PresentChoice(options, 2, [&](int i) { picks.push_back(i); });
    ads->skip = true;
    Tap(1);
    // Twice the advert's 3 frames, leaving room for the code awaiting it to notice the end and act
    // on the result.
    Frames(6);
    EXPECT_EQ(ads->rewards, std::vector<std::string>{"ad_rewarded_specialChoice"});
    EXPECT_TRUE(picks.empty()) << "a skipped reward leaves the choice open";
    // The button must be usable again after a skip, or the player could not retry the advert.
    EXPECT_TRUE(buttons[1]->Interactable());

    ads->skip = false;
    Tap(1);
    Tap(1);  // a second tap while the advert plays starts no second advert
    EXPECT_TRUE(picks.empty()) << "nothing is picked before the advert ends";
    Frames(6);
    // One advert from the skipped attempt and one from the pair of taps; a third would mean that
    // the second tap was not ignored.
    EXPECT_EQ(ads->rewards.size(), 2u);
    EXPECT_EQ(picks, std::vector<int>{1});

    PressKey(engine::KeyCode::Alpha2);
    Frames(6);
    EXPECT_EQ(ads->rewards.size(), 2u) << "after the pick the key plays no advert";
    EXPECT_EQ(picks, std::vector<int>{1});
}

TEST_F(ChoiceUITest, OneTimeSpecialIsBoughtOnceByItsOwnButton) {
    // The key joins the story, the level number, the number given to PresentChoice and the
    // option's index, here 1, 3 and 1. Changing its form would orphan purchases already stored.
    const std::string key = SpecialsButtonConstructor::BuyChoiceKey({game::app::Story::TovikStory, 1}, 3, 1);
    EXPECT_EQ(key, "BuyChoice_TovikStory_1_3_1");
    auto options = Options({OutcomeType::Good, OutcomeType::OneTimeSpecial});
    // No level state is bound: the key uses LevelID::None, so build it the same way.
    const std::string liveKey = SpecialsButtonConstructor::BuyChoiceKey(game::app::LevelID::None, 3, 1);

    // The 3 must match the one in liveKey, since the purchase is looked up and stored under that
    // number.
    ui->PresentChoice(options, 3, [&](int i) { picks.push_back(i); });
    EXPECT_TRUE(buttons[1]->IsRewarded()) << "not bought yet: the Special (rewarded) style";
    Tap(0);
    EXPECT_EQ(engine::Prefs::GetInt(liveKey, 0), 0) << "another button's pick buys nothing";

    // Closes the finished choice so that the same one can be presented again with its buttons open
    // to a pick.
    ui->HideInstant();
    ui->PresentChoice(options, 3, [&](int i) { picks.push_back(i); });
    // Still unbought, so this plays an advert; skip is false by default, so the reward is granted
    // and the purchase is then stored.
    Tap(1);
    Frames(6);
    EXPECT_EQ(engine::Prefs::GetInt(liveKey, 0), 1);

    ui->HideInstant();
    ui->PresentChoice(options, 3, [&](int i) { picks.push_back(i); });
    // Whether the option is bought is looked up as the choice is presented, so the new style shows
    // without a tick.
    EXPECT_FALSE(buttons[1]->IsRewarded()) << "bought: shown as a plain Good option";
    Tap(1);
    // Still the single advert from the purchase. The pick below has arrived with no frames in
    // between, as for any plain option.
    EXPECT_EQ(ads->rewards.size(), 1u);
    EXPECT_EQ(picks, (std::vector<int>{0, 1, 1}));
}

TEST_F(ChoiceUITest, RevealWaitsThenHidesAndANewChoiceCancelsThePendingHide) {
    ui->PresentChoice(Options({OutcomeType::Good, OutcomeType::Bad}), 1, [&](int i) { picks.push_back(i); });
    Frames(15);
    Tap(0);
    bool hidden = false;
    // The whole sequence takes 0.5 s reveal, 1 s stay and 0.25 s hide, 1.75 s or 105 frames. The
    // checks fall at frames 31, 81 and 106, so the callback is seen to come only after the hide
    // has ended.
    ui->ShowOutcomeAndHide(0, OutcomeType::Good, 1.0f, [&] { hidden = true; });
    Frames(31);  // the 0.5 s reveal
    EXPECT_EQ(buttons[0]->m_outcomeBorder->GetColor().g, 1.0f) << "the ring took the Good colour";
    EXPECT_TRUE(buttons[0]->GetGameObject()->ActiveSelf());
    Frames(50);  // 1 s stay, then 0.25 s hide
    EXPECT_FALSE(hidden);
    Frames(25);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(buttons[0]->GetGameObject()->ActiveSelf());

    hidden = false;
    ui->PresentChoice(Options({OutcomeType::Good, OutcomeType::Bad}), 2, [&](int i) { picks.push_back(i); });
    Tap(1);
    ui->ShowOutcomeAndHide(1, OutcomeType::Bad, 0.5f, [&] { hidden = true; });
    // The reveal ends at frame 30 and the stay at frame 60, so frame 40 has a hide scheduled but
    // not begun.
    Frames(40);  // inside the stay
    // Presented without hiding first: this call itself must drop the old sequence along with its
    // callback.
    ui->PresentChoice(Options({OutcomeType::Good, OutcomeType::Bad}), 3, [&](int i) { picks.push_back(i); });
    // Two seconds, far beyond the 35 frames the old sequence had left, so a hide that survived
    // would have shown itself.
    Frames(120);
    EXPECT_FALSE(hidden) << "the pending hide was cancelled";
    EXPECT_TRUE(buttons[1]->GetGameObject()->ActiveSelf());
}

TEST_F(ChoiceUITest, PageChoicesStyleByTypeAndHideAll) {
    std::vector<ChoiceOption> options(2);
    options[0].m_type = OutcomeType::Bad;
    options[1].m_type = OutcomeType::Special;
    // This entry point takes page options and no choice number, yet shares the buttons, styles and
    // digit keys with PresentChoice.
    ui->AskForChoice(options, [&](int i) { picks.push_back(i); });
    EXPECT_FALSE(buttons[0]->IsRewarded());
    EXPECT_TRUE(buttons[1]->IsRewarded());
    PressKey(engine::KeyCode::Alpha1);
    ASSERT_EQ(picks, std::vector<int>{0});
    bool revealed = false, hidden = false;
    // Unlike ShowOutcomeAndHide, this only reveals: it calls back after the 0.5 s and leaves the
    // row up until HideChoices.
    ui->ShowOutcome(0, OutcomeType::Bad, [&] { revealed = true; });
    Frames(31);
    EXPECT_TRUE(revealed);
    EXPECT_THROW(ui->ShowOutcome(5, OutcomeType::Bad, nullptr), engine::ArgumentOutOfRangeException);
    ui->HideChoices([&] { hidden = true; });
    // One frame more than the 0.25 s hide, which is 15 frames.
    Frames(16);
    EXPECT_TRUE(hidden) << "called back once every button (shown or not) has gone";
}

}  // namespace
