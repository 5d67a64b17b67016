/*
 * Checks the level progress bar by feeding it choice results and reading its icons, separators,
 * texts and layout. The fixture binds one level state that is both the listener the tests talk to
 * and the state offered to the bar. Tests first call ResetState with a number of choices and a
 * level index, then send events through the listener or call the bar directly. Colors and layout
 * are read after some frames where the bar needs time to update them.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/LevelState.h"
#include "game/screens/levelselect/ProgressBarUI.h"
#include "support/FakeLevelLoader.h"
#include "support/GameTestSupport.h"

using game::app::OutcomeType;
using game::screens::ProgressBarUI;

namespace {

// The three colors differ from one another, so an icon's color alone tells whether its page is
// clear, good or bad.
const engine::Color Clear(0.5f, 0.5f, 0.5f, 1.0f);
const engine::Color GoodGreen(0.2f, 0.8f, 0.3f, 1.0f);
const engine::Color BadRed(0.9f, 0.2f, 0.2f, 1.0f);

class ProgressBarTest : public testing_support::GameTestBase, public ::testing::Test {
protected:
    void SetUp() override {
        auto& c = world->GetContainer();
        c.BindInstance<game::app::ILevelLoader>(std::make_shared<testing_support::FakeLevelLoader>());
        // One cached instance stands behind both interfaces. With separate instances, events sent
        // to the listener would not reach the state that the bar resolves.
        c.BindSelfAndInterfaces<game::app::LevelState, game::app::ILevelState, game::app::ILevelListener>().AsCached();
        listener = c.Resolve<game::app::ILevelListener>();
        engine::GameObject* root = world->CreateGameObject("ProgressBar");
        // Inactive until all references are set, so the bar does not wake with half of its fields
        // empty.
        root->SetActive(false);
        root->AddComponent<engine::RectTransform>();
        bar = root->AddComponent<ProgressBarUI>();
        bar->m_body = root->AddComponent<engine::CanvasGroup>();
        bar->m_clearStyle.m_progressColor = Clear;
        bar->m_config = {{OutcomeType::Good, GoodGreen}, {OutcomeType::Bad, BadRed}};
        auto child = [&](const std::string& name) {
            engine::GameObject* o = world->CreateGameObject(name);
            o->GetTransform()->SetParent(root->GetTransform());
            o->AddComponent<engine::RectTransform>();
            return o;
        };
        // Six icons need five separators, one for each gap. A level with four choices then uses
        // four icons and three separators, and the rest must be hidden.
        for (int i = 0; i < 6; ++i) bar->m_pageIcons.emplace_back(child("Icon")->AddComponent<engine::Image>());
        for (int i = 0; i < 5; ++i) bar->m_separators.emplace_back(child("Separator")->AddComponent<engine::Image>());
        bar->m_levelNumber = child("Level")->AddComponent<engine::Text>();
        bar->m_nextLevelNumber = child("Next")->AddComponent<engine::Text>();
        bar->m_content = child("Content")->GetComponent<engine::RectTransform>();
        bar->m_outline = child("Outline")->GetComponent<engine::RectTransform>();
        root->SetActive(true);
    }
    // Counts by each object's own active flag, so the result does not depend on whether the
    // parents are active.
    int Visible(const std::vector<engine::Ref<engine::Image>>& images) const {
        int n = 0;
        for (const auto& i : images) n += i.Get()->GetGameObject()->ActiveSelf() ? 1 : 0;
        return n;
    }
    engine::Color IconColor(int i) { return bar->m_pageIcons[static_cast<size_t>(i)].Get()->GetColor(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Tick();
    }

    std::shared_ptr<game::app::ILevelListener> listener;
    ProgressBarUI* bar = nullptr;
};

TEST_F(ProgressBarTest, FourChoicesShowFourIconsAndARevivedChoiceIsClearedAgain) {
    EXPECT_EQ(bar->m_body.Get()->Alpha(), 0.0f) << "hidden until a level starts";
    bar->ResetState(4, 0);
    EXPECT_EQ(Visible(bar->m_pageIcons), 4);
    EXPECT_EQ(Visible(bar->m_separators), 3);
    EXPECT_EQ(bar->m_levelNumber.Get()->GetText(), "1");
    EXPECT_EQ(bar->m_nextLevelNumber.Get()->GetText(), "2");

    listener->OnChoiceEnded(0, OutcomeType::Good);
    listener->OnChoiceEnded(1, OutcomeType::Bad);
    // The colors are read after 20 frames rather than at once, which leaves the bar time to reach
    // them.
    Frames(20);
    EXPECT_EQ(IconColor(0), GoodGreen);
    EXPECT_EQ(IconColor(1), BadRed);
    EXPECT_EQ(bar->CurrentPageIndex(), 2);

    listener->OnReviveUsed(1);  // back to choice 1: the second choice is undone
    EXPECT_EQ(bar->CurrentPageIndex(), 1);
    // No frame has passed since the revive, so the undone icon has to return to the clear color at
    // once. The first icon must keep its result.
    EXPECT_EQ(IconColor(1), Clear);
    EXPECT_EQ(IconColor(0), GoodGreen);
}

TEST_F(ProgressBarTest, UndoBeforeAnyChoiceAndTheFrameFollowingTheContent) {
    // The level index counts from 0 while the label counts from 1, so index 4 is shown as 5.
    bar->ResetState(3, 4);
    bar->UndoPage();
    EXPECT_EQ(bar->CurrentPageIndex(), 0) << "nothing to undo";
    EXPECT_EQ(bar->m_levelNumber.Get()->GetText(), "5");
    bar->m_content.Get()->SetOffsetMin({-100, -20});
    bar->m_content.Get()->SetOffsetMax({100, 20});
    // The layout follows the content in the frame update, so one tick has to pass before the
    // outline is read.
    Frames(1);
    // The outline reaches 8 beyond the content on either side: -100 - 8 = -108 and 100 + 8 = 108.
    // The level number sits 14 further out, at -122.
    EXPECT_EQ(bar->m_outline.Get()->OffsetMin().x, -108.0f);
    EXPECT_EQ(bar->m_outline.Get()->OffsetMax().x, 108.0f);
    EXPECT_EQ(bar->m_levelNumber.Get()->GetComponent<engine::RectTransform>()->AnchoredPosition().x, -122.0f);
}

}  // namespace
