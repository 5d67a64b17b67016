/*
 * Steps the world through partial fades to check the alpha, input flags and events of screens that
 * fade through canvas groups. Make builds a screen with one group on its own object or several on
 * child objects and activates it in a batch, after which the screen manager knows it by id. A test
 * then pushes or pops and runs the world for part of a second. One fade lasts about 0.3 s, so 0.35
 * s is enough to finish it. Watch is called after any preparing pushes, so that the recorded lines
 * cover the step under test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/base/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/screens/MultiCanvasScreenBehaviour.h"
#include "game/screens/ScreenTestSupport.h"
#include "game/screens/UIScreenBehaviour.h"

using namespace game;
using namespace game::screens;
using Strings = std::vector<std::string>;

namespace {

class FadingScreenTest : public testing_support::ScreenSceneBase, public ::testing::Test {
protected:
    void SetUp() override { LoadScene({}); }

    // A fading screen with `groups` canvas groups (UIScreenBehaviour when 0: one group on its own object).
    ScreenBehaviour* Make(const std::string& id, TransitionType push = TransitionType::Simultaneous, int groups = 0) {
        // The batch holds activation back until Commit. The id, the transition and the groups must
        // be in place by then, because the screen is checked and registered on activation.
        engine::World::ActivationBatch batch(*world);
        engine::GameObject* object = world->CreateGameObject(id);
        ScreenBehaviour* screen = nullptr;
        if (groups == 0) {
            object->AddComponent<engine::CanvasGroup>();
            screen = object->AddComponent<UIScreenBehaviour>();
        } else {
            auto* multi = object->AddComponent<MultiCanvasScreenBehaviour>();
            for (int i = 0; i < groups; ++i) {
                engine::GameObject* part = world->CreateGameObject(id + "Part" + std::to_string(i));
                part->GetTransform()->SetParent(object->GetTransform());
                multi->m_canvasGroups.emplace_back(part->AddComponent<engine::CanvasGroup>());
            }
            screen = multi;
        }
        screen->m_id = id;
        screen->m_pushTransition = push;
        batch.Commit();
        return screen;
    }
    // Looks on the screen's own object, so it fits screens made with groups = 0; the others have
    // their groups on children.
    static engine::CanvasGroup* Group(ScreenBehaviour* s) { return s->GetComponent<engine::CanvasGroup>(); }
    bool called = false;
    std::function<void()> Done() {
        return [this] { called = true; };
    }
};

TEST_F(FadingScreenTest, AFadingScreenIsInvisibleAndInertUntilItsFirstShow) {
    auto* a = Make("A");
    EXPECT_TRUE(screens->HasScreen("A"));
    EXPECT_EQ(Group(a)->Alpha(), 0.0f);
    EXPECT_FALSE(Group(a)->Interactable());
    EXPECT_FALSE(Group(a)->BlocksRaycasts());
}

TEST_F(FadingScreenTest, HideThenShowTakesBothFadesAndOnlyTheEndMakesTheNewScreenInteractive) {
    auto* a = Make("A");
    auto* b = Make("B", TransitionType::HideThenShow);
    screens->Push("A", nullptr);
    // Longer than one fade, so A is fully shown before the push under test.
    world->RunFor(0.35);
    ASSERT_TRUE(Group(a)->Interactable());

    Watch({"A", "B"});
    screens->Push("B", nullptr, Done());
    // Halfway through A's fade out; with HideThenShow B has not begun.
    world->RunFor(0.15);
    EXPECT_FALSE(Group(a)->Interactable()) << "fading: blocks input but takes no clicks";
    EXPECT_TRUE(Group(a)->BlocksRaycasts());
    EXPECT_GT(Group(a)->Alpha(), 0.0f);
    EXPECT_LT(Group(a)->Alpha(), 1.0f);
    EXPECT_EQ(Lines(), Strings{"A.PreHide"});

    // 0.45 s in: A's fade ended at 0.3 s and B is halfway through its own.
    world->RunFor(0.3);  // A has faded out, B fades in
    EXPECT_TRUE(a->GetGameObject()->ActiveSelf()) << "A stays active until its end step";
    EXPECT_TRUE(b->IsShown());
    EXPECT_FALSE(Group(b)->Interactable());
    EXPECT_EQ(Lines(), (Strings{"A.PreHide", "B.PreShow"}));

    // The checks at 0.57 s and 0.62 s fall on either side of the 0.6 s that two fades take, so the
    // callback is shown to wait for B.
    world->RunFor(0.12);
    EXPECT_FALSE(called) << "0.57 s in";
    world->RunFor(0.05);
    EXPECT_TRUE(called) << "0.6 s: both fades";
    EXPECT_EQ(Lines(), (Strings{"A.PreHide", "B.PreShow", "A.PostHide", "B.PostShow"}));
    EXPECT_FALSE(a->IsShown());
    EXPECT_EQ(Group(a)->Alpha(), 0.0f);
    EXPECT_EQ(Group(b)->Alpha(), 1.0f);
    EXPECT_TRUE(Group(b)->Interactable());
}

TEST_F(FadingScreenTest, SimultaneousFadesCallBackAfterOneFadeBeforeTheEndSteps) {
    Make("A");
    Make("B");
    screens->Push("A", nullptr);
    world->RunFor(0.35);
    Watch({"A", "B"});
    // The callback writes into the recorder, so its place among the events is checked and not just
    // that it ran.
    screens->Push("B", nullptr, [this] { recorder.Add("callback"); });
    // 0.28 s is just short of one fade; the 0.04 s that follows brings it to 0.32 s, just past it.
    world->RunFor(0.28);
    EXPECT_EQ(Lines(), (Strings{"A.PreHide", "B.PreShow"}));
    world->RunFor(0.04);
    EXPECT_EQ(Lines(), (Strings{"A.PreHide", "B.PreShow", "callback", "A.PostHide", "B.PostShow"}));
}

TEST_F(FadingScreenTest, AShowAtFullAlphaStillTakesTheWholeDuration) {
    auto* a = Make("A");
    // The alpha already has its end value, so a fade that stopped on reaching its target would
    // call back too early.
    Group(a)->SetAlpha(1.0f);
    screens->Push("A", nullptr, Done());
    world->RunFor(0.28);
    EXPECT_FALSE(called);
    world->RunFor(0.04);
    EXPECT_TRUE(called);
}

TEST_F(FadingScreenTest, SeveralCanvasGroupsFadeTogetherWithOneShowPerShow) {
    auto* m = dynamic_cast<MultiCanvasScreenBehaviour*>(Make("M", TransitionType::Simultaneous, 3));
    for (auto& g : m->m_canvasGroups) EXPECT_FALSE(g->BlocksRaycasts()) << "invisible from creation";
    Watch({"M"});
    int callbacks = 0;
    screens->Push("M", std::make_shared<Request>(), [&] { ++callbacks; });
    world->RunFor(0.15);
    for (auto& g : m->m_canvasGroups) {
        EXPECT_FLOAT_EQ(g->Alpha(), m->GetAlpha());
        EXPECT_FALSE(g->Interactable());
        EXPECT_TRUE(g->BlocksRaycasts());
    }
    world->RunFor(0.2);
    EXPECT_EQ(callbacks, 1);
    // Three groups give one PreShow, one Requested and one PostShow: they share a single show
    // rather than running one apiece.
    EXPECT_EQ(Lines(), (Strings{"M.PreShow", "M.Requested", "M.PostShow"}));
    for (auto& g : m->m_canvasGroups) EXPECT_TRUE(g->Interactable());

    screens->Pop(nullptr);
    world->RunFor(0.35);
    EXPECT_FALSE(m->IsShown());
    for (auto& g : m->m_canvasGroups) EXPECT_EQ(g->Alpha(), 0.0f);
}

TEST_F(FadingScreenTest, AScreenDestroyedHalfwayThroughATransitionJustMissesItsSteps) {
    auto* a = Make("A");
    auto* b = Make("B", TransitionType::HideThenShow);
    screens->Push("A", nullptr);
    world->RunFor(0.35);
    screens->Push("B", nullptr, Done());
    world->RunFor(0.1);
    // At 0.1 s A is still fading out, so B goes before its show has begun. The callback belongs to
    // that show and is lost with it.
    world->Destroy(b->GetGameObject());
    world->RunFor(1.0);
    EXPECT_FALSE(called) << "the show never happened";
    EXPECT_EQ(screens->GetTopScreen(), "A") << "the destroyed screen left the stack";
    EXPECT_EQ(Group(a)->Alpha(), 0.0f);
}

TEST_F(FadingScreenTest, AFadingScreenWithoutItsCanvasGroupsIsNotRegistered) {
    engine::ScopedLogCapture log;
    {
        engine::World::ActivationBatch batch(*world);
        world->CreateGameObject("Bare")->AddComponent<UIScreenBehaviour>()->m_id = "Bare";
        world->CreateGameObject("Empty")->AddComponent<MultiCanvasScreenBehaviour>()->m_id = "Empty";
        batch.Commit();
    }
    EXPECT_FALSE(screens->HasScreen("Bare"));
    EXPECT_FALSE(screens->HasScreen("Empty"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "screen \"Bare\" needs a CanvasGroup on its object"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "screen \"Empty\" needs at least one canvas group"));
}

}  // namespace

// Found by the soak: the completed page closed during its own fade-in left the
// album under it "shown" but switched off, with nothing to tap. The end of the
// interrupted push must not undo the pop that came after it.
TEST_F(FadingScreenTest, APopDuringThePushFadeLeavesTheScreenBelowShownAndInteractive) {
    for (int groups : {0, 2}) {
        // The screens of the first round stay in the world and ids must be unique, so the group
        // count goes into the name.
        const std::string below = "Below" + std::to_string(groups), above = "Above" + std::to_string(groups);
        auto* a = Make(below, TransitionType::Simultaneous, groups);
        auto* b = Make(above, TransitionType::Simultaneous, groups);
        screens->Push(below, nullptr);
        world->RunFor(0.35);
        screens->Push(above, nullptr);
        world->RunFor(0.1);  // both fades under way
        screens->Pop(nullptr);
        // Long enough for the end of the interrupted push to arrive and for the pop to finish, so
        // the checks see the state after both.
        world->RunFor(0.8);
        EXPECT_EQ(screens->GetTopScreen(), below);
        EXPECT_TRUE(a->IsShown()) << groups;
        EXPECT_TRUE(a->GetGameObject()->ActiveSelf()) << groups;
        EXPECT_FALSE(b->IsShown()) << groups;
        // With two groups the first one sits on the first child, as Make built it.
        const auto* group = groups == 0 ? Group(a) : a->GetGameObject()->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::CanvasGroup>();
        EXPECT_EQ(group->Alpha(), 1.0f) << groups;
        EXPECT_TRUE(group->Interactable()) << groups;
        // Empties the stack for the next round.
        screens->Pop(nullptr);
        world->RunFor(0.5);
    }
}
