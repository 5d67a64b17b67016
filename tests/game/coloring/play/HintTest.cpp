// Hints and the tutorial: which hint a page opens with, where the camera flies,
// how long each hint lasts, the stored tutorial flag, the highlight's look and
// the rewarded hint button.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "game/coloring/play/HintController.h"
#include "game/coloring/play/HintMaterialDisplay.h"
#include "game/coloring/play/IRewardedHintSource.h"
#include "game/coloring/play/RewardedHintButton.h"
#include "game/coloring/play/TutorialTracker.h"
#include "HintFakes.h"

namespace game::coloring::testing {
namespace {

// What the coloring controller does around the hints: selects the first color
// with clean regions, opens the page with a flight, moves to the next color on
// each completion (hearing it before the tutorial tracker does).
class HintTest : public ::testing::Test {
protected:
    // Subscribing here, before `OpenPage` creates the tracker, is what puts this handler first in
    // line. It selects the next color before telling the hints, so the controller is handed the
    // new group and not the finished one.
    explicit HintTest(int colors = 5) : progress(colors) {
        progress.groupCompleted.Subscribe([this](const BlobGroup&) {
            SelectFirstClean();
            hints.OnGroupCompleted(*hints.currentGroup);
        });
    }
    void OpenPage() {
        // A test that wants a stored flag or painted regions must set them before this call, since
        // the choice of hint just below depends on what the new tracker makes of them.
        tutorial = std::make_unique<TutorialTracker>(user, progress);
        SelectFirstClean();
        HintRequest r = tutorial->BlobsLeftToCompleteTutorial() > 0 ? HintRequest::Tutorial : HintRequest::Default;
        // Set for both kinds of hint, because the plain default flies nowhere and a page should
        // open with a flight either way.
        r.Autopilot = AutopilotType::ToFirstBlob;
        r.AutopilotStyle = AutopilotStyle::Intro;
        hints.SetHint(r);
    }
    // Takes the first color in order that still has a clean region. When no color has one, the
    // selection stays where it was, on a finished color.
    void SelectFirstClean() {
        for (auto& g : progress.groups)
            if (progress.GetFirstNotCompletedBlob(g)) {
                hints.currentGroup = g;
                return;
            }
    }
    int Selected() const { return progress.IndexOf(*hints.currentGroup); }

    FakeProgress progress;
    FakeAutopilot autopilot;
    FakeDisplay display;
    FakeUserProgress user;
    // Built from references to the three fakes, so it has to be declared after them.
    HintController hints{display, autopilot, progress};
    std::unique_ptr<TutorialTracker> tutorial;
};

TEST_F(HintTest, FirstTimePlayerGetsTheTutorialUntilThreeColorsThenTheDefault) {
    OpenPage();
    // The tutorial hint lasts three colors, and each completion below uses up one of them.
    EXPECT_EQ(hints.CurrentHint().GroupsCount, 3);
    EXPECT_TRUE(display.styles.back().IsGlowing);
    EXPECT_FALSE(hints.CurrentHint().IsDefaultState);  // no rewarded hint offered
    ASSERT_EQ(autopilot.flights.size(), 1u);
    EXPECT_EQ(autopilot.flights[0].style, AutopilotStyle::Intro);
    EXPECT_FLOAT_EQ(autopilot.flights[0].scale, 2.0f);
    EXPECT_FLOAT_EQ(autopilot.flights[0].position.x, 0.1f);  // color 0, region 0

    progress.Complete(0);
    progress.Complete(1);
    // The count is in whole colors, although each color has two regions: two of three are done, so
    // 1 is left.
    EXPECT_EQ(tutorial->BlobsLeftToCompleteTutorial(), 1);
    EXPECT_FALSE(user.tutorialCompleted);
    EXPECT_TRUE(hints.CurrentHint().IsGlowing);
    // The third color ends two separate things at once: the tracker stores its flag, and the
    // hint's own count runs out and gives way to the default.
    progress.Complete(2);
    EXPECT_TRUE(user.tutorialCompleted);
    EXPECT_EQ(tutorial->BlobsLeftToCompleteTutorial(), 0);
    EXPECT_EQ(hints.CurrentHint(), HintRequest::Default);
    EXPECT_FALSE(display.styles.back().IsGlowing);
    EXPECT_EQ(autopilot.flights.size(), 1u);  // the default hint flies nowhere
}

TEST_F(HintTest, ResumedPageFinishesTheStoredTutorialButTheHintLastsThreeColorsOfThisVisit) {
    // Written straight into the marks, without `Complete`, so no event is raised. The colors count
    // as done on the page but not as completed during this visit.
    progress.painted[0] = {true, true};
    progress.painted[1] = {true, true};
    OpenPage();
    EXPECT_EQ(Selected(), 2);
    // The tracker counts what the page already has, so 3 - 2 = 1 is left, while the hint starts
    // afresh at three colors.
    EXPECT_EQ(tutorial->BlobsLeftToCompleteTutorial(), 1);
    EXPECT_TRUE(hints.CurrentHint().IsGlowing);

    // The page now has three finished colors, so the flag is stored, but the hint has only gone
    // from three to two. The next two completions bring it to one and then to none.
    progress.Complete(2);
    EXPECT_TRUE(user.tutorialCompleted);
    EXPECT_EQ(user.tutorialWrites, 1);
    EXPECT_TRUE(hints.CurrentHint().IsGlowing);  // two colors of this visit to go
    progress.Complete(3);
    EXPECT_TRUE(hints.CurrentHint().IsGlowing);
    EXPECT_EQ(user.tutorialWrites, 1);  // stored once
    // This was the last clean color, so the selection cannot move on; the hint still has to end.
    progress.Complete(4);
    EXPECT_EQ(hints.CurrentHint(), HintRequest::Default);
}

TEST_F(HintTest, PlayerWhoDidTheTutorialOpensWithTheDefaultAndAnIntroFlight) {
    // Set before the page opens, so that the tracker has no colors left to ask for and `OpenPage`
    // takes the default request.
    user.tutorialCompleted = true;
    OpenPage();
    // The request still counts as the default state although `OpenPage` gave it a flight. The
    // rewarded hint stays on offer because of this.
    EXPECT_TRUE(hints.CurrentHint().IsDefaultState);
    EXPECT_FALSE(hints.CurrentHint().IsGlowing);
    ASSERT_EQ(autopilot.flights.size(), 1u);
    EXPECT_EQ(autopilot.flights[0].style, AutopilotStyle::Intro);
}

TEST_F(HintTest, RewardedHintJumpsToTheNextCleanRegionAndLastsOneColor) {
    user.tutorialCompleted = true;
    OpenPage();
    // One of two regions, so the color is not complete and the selection stays on it.
    progress.Paint(0, 0);
    int changes = 0;
    // Subscribed after the page has opened, so the opening hint is not among the changes counted.
    hints.HintChanged.Subscribe([&] { ++changes; });

    hints.SetHint(HintRequest::Rewarded);
    EXPECT_EQ(changes, 1);
    // The first flight is the one that opened the page; the second belongs to the rewarded hint.
    ASSERT_EQ(autopilot.flights.size(), 2u);
    EXPECT_EQ(autopilot.flights[1].style, AutopilotStyle::Jump);
    EXPECT_FLOAT_EQ(autopilot.flights[1].position.y, 0.2f);  // region 1: region 0 is painted
    EXPECT_TRUE(hints.CurrentHint().IsGlowing);
    EXPECT_FALSE(hints.CurrentHint().IsDefaultState);

    progress.Paint(0, 1);  // the color is complete
    EXPECT_EQ(Selected(), 1);
    // The rewarded hint lasts one color, so this completion uses it up. The fall back to the
    // default is a change of its own, which brings the count to two.
    EXPECT_EQ(hints.CurrentHint(), HintRequest::Default);
    EXPECT_EQ(changes, 2);
}

TEST_F(HintTest, ZeroOrNegativeCountsAreTheDefaultAndAFinishedColorFliesNowhere) {
    user.tutorialCompleted = true;
    OpenPage();
    // One value on the boundary and one beyond it. The result must equal the default as a whole,
    // not merely lack the glow.
    for (int count : {0, -4}) {
        HintRequest r = HintRequest::Rewarded;
        r.GroupsCount = count;
        hints.SetHint(r);
        EXPECT_EQ(hints.CurrentHint(), HintRequest::Default) << count;
    }
    // Raises no event, so the selection stays on color 0, which now has no clean region to fly to.
    progress.painted[0] = {true, true};  // painted, but the selection not yet moved on
    // Taken after the loop, so flights asked for by the requests above do not matter here.
    const size_t before = autopilot.flights.size();
    hints.SetHint(HintRequest::Rewarded);
    EXPECT_EQ(autopilot.flights.size(), before);
}

TEST(HintMaterialDisplayTest, WritesTheLookAndThePulse) {
    engine::World world;
    auto* image = world.CreateGameObject("Highlight")->AddComponent<engine::RawImage>();
    image->SetMaterial(std::make_shared<engine::gfx::Material>(engine::gfx::Shader::Create("highlight", {})));
    auto* look = image->GetGameObject()->AddComponent<HintMaterialDisplay>();
    look->m_highlightRenderer = image;
    // With 2 here, the pulse checked below is (sin(2 t) + 1) / 2, which stays between 0 and 1.
    look->m_tutorialPulseLength = 2;

    look->SetStyleFrom(HintRequest::Tutorial);
    // The same material is read through this reference to the end of the test, so the display has
    // to keep writing to it and not put another in its place.
    auto& m = *image->GetMaterial();
    EXPECT_EQ(m.GetFloat("_Glow"), 1);
    EXPECT_EQ(m.GetFloat("_Colored"), 0);
    EXPECT_EQ(m.GetFloat("_Alpha"), 1);
    // The opposite of the tutorial in all three respects, so each of the three values has to
    // change. A value left over from the earlier style would show.
    HintRequest hidden = HintRequest::Default;
    hidden.ShowHighlight = false;
    hidden.IsColored = true;
    look->SetStyleFrom(hidden);
    EXPECT_EQ(m.GetFloat("_Glow"), 0);
    EXPECT_EQ(m.GetFloat("_Colored"), 1);
    EXPECT_EQ(m.GetFloat("_Alpha"), 0);

    // At time 0 the sine is 0, so the pulse starts in the middle, at 0.5.
    EXPECT_FLOAT_EQ(look->GlowT(0), 0.5f);
    EXPECT_NEAR(look->GlowT(3.14159265f / 4), 1.0f, 1e-5f);  // sin(2 t) = 1
    // Not glowing: the pulse is not written (it would redraw the layer each frame).
    const uint64_t still = m.Revision();
    // The revision stands in for a redraw: if it is unchanged after a quarter of a second, nothing
    // was written to the material.
    world.RunFor(0.25);
    EXPECT_EQ(m.Revision(), still);
    look->SetStyleFrom(HintRequest::Tutorial);
    world.RunFor(0.25);
    // The pulse follows the world's time, not the time since the style was set: both runs count,
    // 0.25 + 0.25 = 0.5, which gives about 0.92. The tolerance allows for the last frame not
    // falling exactly on that time.
    EXPECT_NEAR(m.GetFloat("_GlowT"), (std::sin(2 * 0.5f) + 1) / 2, 0.05f);
}

// The coloring controller as the button sees it.
class FakeHintSource : public IRewardedHintSource {
public:
    engine::Event<>& WinStartedEvent() override { return winStarted; }
    engine::Event<>& HintChangedEvent() override { return hintChanged; }
    const HintRequest& CurrentHint() const override { return hint; }
    bool IsPageComplete() const override { return complete; }
    // Does what the button relies on: the hint stops being the default, and the change is
    // announced, so the button hides itself.
    void ShowRewardedHint() override {
        ++rewardedHints;
        Set(HintRequest::Rewarded);
    }
    // The hint is stored before the event goes out, because listeners read it back through
    // `CurrentHint`.
    void Set(HintRequest r) {
        hint = r;
        hintChanged.Raise();
    }
    engine::Event<> winStarted, hintChanged;
    HintRequest hint = HintRequest::Tutorial;
    bool complete = false;
    int rewardedHints = 0;
};

class RewardedHintButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ads = std::make_shared<FakeAds>();
        // Bound before the button is created, so the button can get its adverts from the
        // container. The fixture keeps its own reference to close them by hand.
        world.GetContainer().BindInstance<IAdsSupplier>(ads);
        engine::GameObject* go = world.CreateGameObject("HintButton");
        group = go->AddComponent<engine::CanvasGroup>();
        badgeDefault = world.CreateGameObject("Badge");
        badgeAlternative = world.CreateGameObject("Spinner");
        button = go->AddComponent<RewardedHintButton>();
        button->m_group = group;
        button->m_badgeDefault = badgeDefault;
        button->m_badgeAlternative = badgeAlternative;
        // The fade lasts 0.5, so tests run the world for 0.6 before they look at the opacity.
        button->m_updateDuration = 0.5f;
        // Comes last, when the group and both badges are in place for the button to update.
        button->Attach(source);
    }
    std::shared_ptr<FakeAds> ads;
    engine::World world;
    engine::CanvasGroup* group = nullptr;
    engine::GameObject* badgeDefault = nullptr;
    engine::GameObject* badgeAlternative = nullptr;
    RewardedHintButton* button = nullptr;
    FakeHintSource source;
};

TEST_F(RewardedHintButtonTest, ShowsOnlyInTheDefaultStateOfAnUnfinishedPage) {
    source.Set(HintRequest::Tutorial);
    world.RunFor(0.6);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    source.Set(HintRequest::Default);
    world.RunFor(0.6);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    // The hint is still the default and the page is not marked complete, so the start of the win
    // alone has to hide the button.
    source.winStarted.Raise();
    world.RunFor(0.6);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    // No event is raised for this one; `ShouldShow` is asked directly.
    source.complete = true;
    EXPECT_FALSE(button->ShouldShow());
}

TEST_F(RewardedHintButtonTest, AWatchedAdvertGivesTheHintASkippedOneDoesNot) {
    source.Set(HintRequest::Default);
    button->OnClicked();
    // The second click must not start a second advert, hence the single place recorded.
    button->OnClicked();  // while the advert runs: nothing more
    ASSERT_EQ(ads->places.size(), 1u);
    EXPECT_EQ(ads->places[0], "ad_rewarded_pageHint");
    // The badges change over at the click, before the world has run at all.
    EXPECT_TRUE(badgeAlternative->ActiveSelf());
    EXPECT_FALSE(badgeDefault->ActiveSelf());

    ads->Close(/*wasSkipped=*/true);
    // The advert's routine notices the closing only when a frame runs, so the outcome cannot be
    // checked right after `Close`.
    world.RunFor(0.1);
    EXPECT_EQ(source.rewardedHints, 0);
    EXPECT_TRUE(badgeDefault->ActiveSelf());
    EXPECT_FALSE(button->IsAdvertRunning());  // the player may try again

    button->OnClicked();
    // The same button gets a second advert, now watched to the end. The count of 1 after it shows
    // that the skipped one was not paid out late.
    ads->Close(false);
    world.RunFor(0.1);
    EXPECT_EQ(source.rewardedHints, 1);
    EXPECT_EQ(ads->places.size(), 2u);
    world.RunFor(0.6);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);  // hidden while the rewarded hint lasts
}

}  // namespace
}  // namespace game::coloring::testing
