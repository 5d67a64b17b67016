/*
 * Checks the level select screen by building it in a test world and reading back what its buttons
 * show. Each build binds stars, two level sequences, a provider, fake screens and a progress
 * tracker, then wires a controller to 15 buttons. Tests change prefs or collected stars, call the
 * controller, and read font sizes, texts and active flags. The font size acts as a code for the
 * style a button was given. The last test needs no world, as it calls the static snap calculation
 * directly.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/LevelProvider.h"
#include "game/progress/UserProgressTracker.h"
#include "game/screens/levelselect/LevelButton.h"
#include "game/screens/levelselect/LevelSelectController.h"
#include "support/FakeScreens.h"
#include "support/StarsTestBase.h"

using namespace game::screens;
using game::app::LevelID;
using game::app::Story;
using game::collectables::CollectableID;

namespace {

// Builds a story of the given length. The stored values start at 2, so index 0 holds 2 and index
// 11 holds 13; a mix-up of index and stored value would therefore show.
game::app::LevelSequence Seq(Story story, int count) {
    game::app::LevelSequence s;
    s.m_story = story;
    for (int i = 0; i < count; ++i) s.m_levels.emplace_back(i + 2);
    s.m_mergeStory = story;
    return s;
}

// Styles told apart by their font size without stars.
LevelButtonStyle Style(int size, bool clickableWhenLocked = false) {
    // The two sizes lie 100 apart, so one number tells both the style and whether stars were on:
    // style 2 gives 2 without stars and 102 with them. StyleOf undoes this.
    LevelButtonStyle style;
    style.m_textSizeWithoutStars = size;
    style.m_textSizeWithStars = size + 100;
    style.m_clickableWhenLocked = clickableWhenLocked;
    return style;
}
// These serve as font sizes, so they must stay distinct and no greater than 100, or StyleOf could
// not tell them apart.
constexpr int Regular = 1, Active = 2, Locked = 3, ComingSoon = 4;

// Holds one built screen per test. A test that needs another star setting calls Restart and then
// Build again, which replaces the controller, switcher and button pointers below.
class LevelSelectTest : public testing_support::StarsTestBase, public ::testing::Test {
protected:
    void SetUp() override { Build(true); }

    // ManiacEarlySpaceLate has 12 levels and ManiacLateSpaceEarly 5; the list has 15 buttons.
    void Build(bool starsOn) {
        // The level with index 3 is the one being played, which is why the tests expect the fourth
        // button to be the active one.
        BindStars(starsOn, LevelID(Story::ManiacEarlySpaceLate, 3));
        auto& c = world->GetContainer();
        c.BindInstance(std::make_shared<std::vector<game::app::LevelSequence>>(
            std::vector<game::app::LevelSequence>{Seq(Story::ManiacEarlySpaceLate, 12), Seq(Story::ManiacLateSpaceEarly, 5)}));
        c.BindSelfAndInterfaces<game::app::LevelProvider, game::app::ILibrary>().AsSingle();
        c.BindInstance<game::IScreenManager>(screens);
        c.BindInstance<game::IScreenReferences>(std::make_shared<testing_support::FakeScreenReferences>(screens));
        auto* tracker = world->CreateGameObject("progress")->AddComponent<game::progress::UserProgressTracker>();
        // The aliasing constructor shares ownership with the tracker's own shared pointer while
        // pointing at its interface. A fresh shared_ptr made from the raw pointer would delete the
        // component a second time.
        c.BindInstance<game::progress::IStoreUserProgress>(
            std::shared_ptr<game::progress::IStoreUserProgress>(tracker->shared_from_this(), tracker));

        engine::GameObject* root = world->CreateGameObject("LevelSelect");
        // The root stays inactive while it is wired, so the controller first wakes with its
        // config, list parent and switchers already set.
        root->SetActive(false);
        controller = root->AddComponent<LevelSelectController>();
        // The styles are listed as regular, active, locked, coming soon. The last is the one style
        // here that may be clicked while locked, which the press on button 14 relies on.
        controller->m_config = {Style(Regular), Style(Active), Style(Locked), Style(ComingSoon, true)};
        controller->m_comingSoonScreen = "ComingSoon";
        engine::GameObject* list = world->CreateGameObject("List");
        list->GetTransform()->SetParent(root->GetTransform());
        controller->m_listParent = list;
        alternative = world->CreateGameObject("Alternative");
        standard = world->CreateGameObject("Default");
        controller->m_storySwitcherAlternative = alternative;
        controller->m_storySwitcherDefault = standard;
        // Build can run twice within a test, and pointers from the earlier screen must not stay in
        // front of the new ones.
        buttons.clear();
        for (int i = 0; i < 15; ++i) {
            engine::GameObject* b = world->CreateGameObject("Level" + std::to_string(i + 1));
            b->GetTransform()->SetParent(list->GetTransform());
            b->AddComponent<engine::RectTransform>();
            b->AddComponent<engine::Image>();
            b->AddComponent<engine::Button>();
            auto* button = b->AddComponent<LevelButton>();
            engine::GameObject* label = world->CreateGameObject("Text");
            label->GetTransform()->SetParent(b->GetTransform());
            label->AddComponent<engine::RectTransform>();
            button->m_text = label->AddComponent<engine::Text>();
            engine::GameObject* group = world->CreateGameObject("Stars");
            group->GetTransform()->SetParent(b->GetTransform());
            button->m_starsGroup = group;
            buttons.push_back(button);
        }
        root->SetActive(true);
        world->Tick();  // Start subscribes to the buttons
    }
    // Reads a button's style back from its font size, whichever star setting is on: 103 gives 3,
    // and 3 stays 3.
    int StyleOf(int i) const {
        const LevelButton* b = buttons[static_cast<size_t>(i)];
        int size = b->m_text.Get()->FontSize();
        return size > 100 ? size - 100 : size;
    }

    std::shared_ptr<testing_support::FakeScreenManager> screens = std::make_shared<testing_support::FakeScreenManager>();
    LevelSelectController* controller = nullptr;
    engine::GameObject* alternative = nullptr;
    engine::GameObject* standard = nullptr;
    std::vector<LevelButton*> buttons;
};

TEST_F(LevelSelectTest, ButtonsTakeTheStyleOfTheirLevelAndTheListEndsInComingSoon) {
    // With 5 as the last unlocked index, buttons 0 to 5 are open and 6 to 11 locked. Index 3 is
    // active, and 12 to 14 lie past the story's 12 levels. The pref is written after SetUp built
    // the screen, so the view is updated again.
    engine::Prefs::SetInt("LastUnlocked", 5);
    controller->UpdateView();
    int expected[15] = {Regular, Regular, Regular, Active, Regular, Regular, Locked, Locked,
                        Locked,  Locked,  Locked,  Locked, ComingSoon, ComingSoon, ComingSoon};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(StyleOf(i), expected[i]) << "button " << i + 1;
    EXPECT_EQ(buttons[0]->m_text.Get()->GetText(), "1") << "index 0 shows 1";
    EXPECT_FALSE(buttons[7]->m_text.Get()->GetGameObject()->ActiveSelf()) << "a locked level shows no number";
    EXPECT_TRUE(buttons[13]->IsClickable()) << "this coming-soon style may be clicked";

    buttons[13]->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(screens->calls, std::vector<std::string>{"Push ComingSoon"});
    EXPECT_TRUE(alternative->ActiveSelf());
    EXPECT_FALSE(standard->ActiveSelf());
}

TEST_F(LevelSelectTest, StarsShowTheLevelsCollectedStarsOnlyWhenStarsAreOn) {
    engine::Prefs::SetInt("LastUnlocked", 5);
    // Two different stars of the level with index 1, so the second button must count 2.
    memory->Obtain(CollectableID(LevelID(Story::ManiacEarlySpaceLate, 1), 1));
    memory->Obtain(CollectableID(LevelID(Story::ManiacEarlySpaceLate, 1), 2));
    controller->UpdateView();
    EXPECT_TRUE(buttons[1]->StarsOn());
    EXPECT_EQ(buttons[1]->Model().StarsCount(), 2);
    EXPECT_EQ(buttons[1]->m_text.Get()->FontSize(), Regular + 100) << "the with-stars size";

    Restart();
    Build(false);
    controller->UpdateView();
    // Every button is checked, so the setting has to win over whatever an individual level has
    // collected.
    for (LevelButton* b : buttons) EXPECT_FALSE(b->StarsOn());
    EXPECT_FALSE(buttons[1]->m_starsGroup.Get()->ActiveSelf());
}

TEST_F(LevelSelectTest, SwitchingStoryShowsTheOtherWithNoActiveButtonAndBack) {
    controller->UpdateView();
    controller->OnSwitchStoryClicked();
    EXPECT_EQ(controller->CurrentStory(), Story::ManiacLateSpaceEarly);
    // Index 3 exists in this story too, so a comparison by index alone, without the story, would
    // wrongly mark the fourth button active.
    for (int i = 0; i < 15; ++i) EXPECT_NE(StyleOf(i), Active) << "button " << i + 1;
    // Five levels fill indices 0 to 4, which makes index 5 the first button without a level.
    EXPECT_EQ(StyleOf(5), ComingSoon) << "that story has 5 levels";
    EXPECT_FALSE(alternative->ActiveSelf());
    controller->OnSwitchStoryClicked();
    EXPECT_EQ(StyleOf(3), Active) << "the played level is active again";
}

TEST_F(LevelSelectTest, ForgettingTheStarsOfTheStoryKeepsTheTotal) {
    memory->Obtain(CollectableID(LevelID(Story::ManiacEarlySpaceLate, 0), 1));
    // Index 11 is the last level of the shown story, so the check on it shows that forgetting
    // reaches the end of the sequence.
    memory->Obtain(CollectableID(LevelID(Story::ManiacEarlySpaceLate, 11), 3));
    memory->Obtain(CollectableID(LevelID(Story::ManiacLateSpaceEarly, 0), 1));
    controller->OnLooseStarsClicked();
    EXPECT_EQ(memory->GetCollectablesOnLevel(LevelID(Story::ManiacEarlySpaceLate, 11)).StarsCollected, game::collectables::StarFlags::None);
    EXPECT_EQ(memory->GetCollectablesOnLevel(LevelID(Story::ManiacLateSpaceEarly, 0)).StarsCollected,
              game::collectables::StarFlags::Star1) << "the other story keeps its stars";
    // Two stars were forgotten and one kept, yet the summary still counts all three that were
    // obtained.
    EXPECT_EQ(memory->GetCollectablesSummary().StarsCollected, 3);
}

TEST(LevelSelectSnapTest, TargetIsFourBelowTheCurrentButNeverPastTheLast) {
    struct Case {
        // The expected values fit the smaller of index - start + 4 and children - 1. Index 7 in a
        // range from 5 gives 2 + 4 = 6, index 11 gives 15 and is held at 14, and an empty list
        // gives -1, which callers must not use as a child index.
        int index, start, children, target;
    } cases[] = {{0, 0, 15, 4}, {3, 0, 15, 7}, {11, 0, 15, 14}, {40, 0, 15, 14}, {7, 5, 15, 6}, {0, 0, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelSelectController::SnapTarget(c.index, c.start, c.children), c.target)
            << c.index << " in a range from " << c.start << " with " << c.children << " children";
}

}  // namespace
