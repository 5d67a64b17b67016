/*
 * Checks the screen stack: the order of show and hide events in a transition, what push, pop and
 * replace do to the stack, and how unknown or duplicate ids are treated. The stack tests load a
 * small scene of plain screens, which show and hide without delay, so a transition is over when
 * the call returns and its lines can be compared at once. ScreenObject takes a screen's push
 * transition and then its pop transition. Towards the end come a screen with no manager bound and
 * the request that a push hands to the screen it shows.
 */
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/script/ScriptProbes.h"
#include "engine/script/Trace.h"
#include "game/contracts/Request.h"
#include "game/screens/ScreenManagerImpl.h"
#include "game/screens/Transitions.h"
#include "game/screens/ScreenTestSupport.h"

using namespace game;
using testing_support::ScreenObject;
using Strings = std::vector<std::string>;

namespace {

class ScreenManagerTest : public testing_support::ScreenSceneBase, public ::testing::Test {
protected:
    // Ids from bottom to top. The reference cast throws if the bound manager is of another class,
    // so such a binding fails the test here.
    std::vector<std::string> Stack() { return dynamic_cast<screens::ScreenManagerImpl&>(*screens).StackIds(); }
};

// Plain screens show and hide at once, so every order plays out inside the push.
struct OrderCase {
    // Serves as B's push transition and also as the name of the test case, so it has to be a plain
    // identifier.
    const char* type;
    Strings lines;
    bool oldTopShown;
    bool newTopShown;
};

class TransitionOrderTest : public testing_support::ScreenSceneBase, public ::testing::TestWithParam<OrderCase> {};

TEST_P(TransitionOrderTest, PushRunsTheArrivingScreensPushTransitionInItsOrder) {
    const OrderCase& c = GetParam();
    LoadScene({ScreenObject("A"), ScreenObject("B", "ScreenBehaviour", c.type)});
    screens->Push("A", nullptr);
    // A is already shown when watching starts, so the lines hold B's push alone.
    Watch({"A", "B"});
    screens->Push("B", std::make_shared<Request>(), Callback());
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(screens->GetTopScreen(), "B");
    EXPECT_EQ(screens->GetScreen("A")->IsShown(), c.oldTopShown);
    EXPECT_EQ(screens->GetScreen("B")->IsShown(), c.newTopShown);
}

// Where two screens take part, the Pre steps follow the order in the name and the Post steps wait
// until both have run. In HideThenShow, for example, A.PostHide comes after B.PreShow.
INSTANTIATE_TEST_SUITE_P(
    FiveOrders, TransitionOrderTest,
    ::testing::Values(
        // The callback comes before the end steps only here.
        OrderCase{"Simultaneous", {"A.PreHide", "B.PreShow", "B.Requested", "callback", "A.PostHide", "B.PostShow"}, false, true},
        OrderCase{"HideThenShow", {"A.PreHide", "B.PreShow", "B.Requested", "A.PostHide", "B.PostShow", "callback"}, false, true},
        OrderCase{"ShowThenHide", {"B.PreShow", "B.Requested", "A.PreHide", "B.PostShow", "A.PostHide", "callback"}, false, true},
        OrderCase{"OnlyShow", {"B.PreShow", "B.Requested", "B.PostShow", "callback"}, true, true},
        // The arriving screen is stacked but never shown (a plain screen stays as it was).
        OrderCase{"OnlyHide", {"A.PreHide", "A.PostHide", "callback"}, false, true}),
    [](const auto& param) { return std::string(param.param.type); });

TEST_F(ScreenManagerTest, PushOntoAnEmptyStackOnlyShowsAndPopOfTheLastOnlyHides) {
    // Their own transitions say otherwise; an empty side forces OnlyShow / OnlyHide.
    LoadScene({ScreenObject("A", "ScreenBehaviour", "HideThenShow", "ShowThenHide")});
    Watch({"A"});
    screens->Push("A", nullptr, Callback("pushed"));
    screens->Pop(Callback("popped"));
    EXPECT_EQ(Lines(), (Strings{"A.PreShow", "A.PostShow", "pushed", "A.PreHide", "A.PostHide", "popped"}));
    EXPECT_EQ(screens->GetTopScreen(), "");
    EXPECT_FALSE(screens->HasStacked("A"));

    recorder.Clear();
    screens->Pop(Callback("popped again"));
    EXPECT_TRUE(Lines().empty()) << "a pop of an empty stack runs nothing, not even its callback";
}

TEST_F(ScreenManagerTest, PopRunsTheLeavingScreensPopTransitionWithoutARequest) {
    // The two pop transitions differ so that the lines tell whose was used: under A's OnlyHide, A
    // would get no PreShow.
    LoadScene({ScreenObject("A", "ScreenBehaviour", "Simultaneous", "OnlyHide"),
               ScreenObject("B", "ScreenBehaviour", "OnlyShow", "ShowThenHide")});
    screens->Push("A", nullptr);
    screens->Push("B", std::make_shared<Request>(), nullptr);
    Watch({"A", "B"});
    screens->Pop(Callback());
    EXPECT_EQ(Lines(), (Strings{"A.PreShow", "B.PreHide", "A.PostShow", "B.PostHide", "callback"}))
        << "ShowThenHide of B, and A gets no request";
    EXPECT_EQ(Stack(), Strings{"A"});
}

TEST_F(ScreenManagerTest, ReplaceSwapsTheTopAndNeverShowsTheScreenBelow) {
    // C's HideThenShow runs between B and C. If replace were a pop followed by a push, A would
    // turn up in the lines.
    LoadScene({ScreenObject("A"), ScreenObject("B"), ScreenObject("C", "ScreenBehaviour", "HideThenShow")});
    screens->Push("A", nullptr);
    screens->Push("B", nullptr);
    Watch({"A", "B", "C"});
    screens->Replace("C", nullptr, Callback());
    EXPECT_EQ(Lines(), (Strings{"B.PreHide", "C.PreShow", "B.PostHide", "C.PostShow", "callback"}));
    EXPECT_EQ(Stack(), (Strings{"A", "C"}));

    // On a one-screen stack the depth stays one.
    screens->Pop(nullptr);
    // The pop left A alone on the stack. The swap makes B the sole entry instead of putting it on
    // top of A.
    screens->Replace("B", nullptr, nullptr);
    EXPECT_EQ(Stack(), Strings{"B"});
}

TEST_F(ScreenManagerTest, ChangesThatCannotBeMadeFailAndLeaveTheStackAlone) {
    LoadScene({ScreenObject("A")});
    Watch({"A"});
    try {
        screens->Replace("A", nullptr, Callback());
        FAIL() << "replace on an empty stack";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Stack empty.");
    }
    EXPECT_THROW(screens->Push("Nowhere", nullptr, Callback()), engine::KeyNotFoundException);
    screens->Push("A", nullptr);
    // The new id is looked up before the top is removed; otherwise A would be gone by the time the
    // exception is thrown.
    EXPECT_THROW(screens->Replace("Nowhere", nullptr, Callback()), engine::KeyNotFoundException);
    EXPECT_EQ(Stack(), Strings{"A"}) << "a failed replace pops nothing";
    // One show of A is the whole record: the three failed calls hid no screen and did not call
    // back.
    EXPECT_EQ(Lines(), (Strings{"A.PreShow", "A.PostShow"}));
}

TEST_F(ScreenManagerTest, AScreenPushedTwiceIsStackedTwice) {
    LoadScene({ScreenObject("A"), ScreenObject("B")});
    screens->Push("A", nullptr);
    screens->Push("B", nullptr);
    // The stack holds entries, not distinct screens, so popping the upper A leaves the lower one
    // in place.
    screens->Push("A", nullptr);
    EXPECT_EQ(Stack(), (Strings{"A", "B", "A"}));
    screens->Pop(nullptr);
    EXPECT_TRUE(screens->HasStacked("A"));
    EXPECT_FALSE(screens->HasStacked("Nowhere")) << "an unregistered id is simply not stacked";
    EXPECT_FALSE(screens->HasScreen("Nowhere"));
    EXPECT_EQ(screens->GetScreen("Nowhere"), nullptr);
}

TEST_F(ScreenManagerTest, PopByIdPopsUntilThatScreenIsHidden) {
    // C is an overlay (B stays shown under it); both leave hiding first.
    LoadScene({ScreenObject("A"), ScreenObject("B", "ScreenBehaviour", "Simultaneous", "HideThenShow"),
               ScreenObject("C", "ScreenBehaviour", "OnlyShow", "HideThenShow")});
    for (const char* id : {"A", "B", "C"}) screens->Push(id, nullptr);
    Watch({"A", "B", "C"});
    screens->Pop("B", Callback());
    EXPECT_EQ(Stack(), Strings{"A"});
    // Two pops, traced: C leaves and B is shown again, then B leaves and A is shown. The callback
    // runs once, after the second pop, because B is hidden by then.
    EXPECT_EQ(Lines(), (Strings{"C.PreHide", "B.PreShow", "C.PostHide", "B.PostShow", "B.PreHide", "A.PreShow",
                              "B.PostHide", "A.PostShow", "callback"}));

    // A screen that is not shown: just the callback.
    recorder.Clear();
    screens->Pop("B", Callback());
    EXPECT_EQ(Lines(), Strings{"callback"});

    // The stack runs empty before the screen hides: the chain ends without calling back.
    recorder.Clear();
    // B now counts as shown while the stack holds just A. The chain pops A, finds nothing further
    // to pop and stops there.
    screens->GetScreen("B")->Show(nullptr, nullptr);  // shown outside the stack
    screens->Pop("B", Callback());
    EXPECT_EQ(Stack(), Strings{});
    EXPECT_EQ(std::count(Lines().begin(), Lines().end(), "callback"), 0);
}

TEST_F(ScreenManagerTest, IdsAreUniqueAndTheFirstRegistrationStays) {
    LoadScene({ScreenObject("A")});
    auto* first = Screen("A");
    auto* duplicate = world->CreateGameObject("Duplicate")->AddComponent<screens::ScreenBehaviour>();
    duplicate->m_id = "A";
    try {
        // Registered by hand, so that the exception for the clash reaches the test directly.
        screens->RegisterScreen(*duplicate);
        FAIL() << "a second screen under one id";
    } catch (const engine::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: A");
    }
    // The duplicate going away must not take the first one's registration.
    world->Destroy(duplicate->GetGameObject());
    world->Tick();
    EXPECT_EQ(screens->GetScreen("A"), first);

    screens->Push("A", nullptr);
    world->Destroy(first->GetGameObject());
    world->Tick();
    EXPECT_FALSE(screens->HasScreen("A")) << "unregistered when destroyed";
    EXPECT_EQ(screens->GetTopScreen(), "") << "and not left dangling on the stack";
}

TEST_F(ScreenManagerTest, EveryEndOfShowAndHideIsReportedAndTheScriptedPlayerSeesTheTop) {
    // Switched on before the scene loads, so the trace covers the same shows and hides as the two
    // subscriptions.
    world->System<engine::Trace>().SetCapture(true);
    // B arrives with OnlyHide, so putting it on the stack reports no "shown B". Popping it still
    // reports "hidden B".
    LoadScene({ScreenObject("A"), ScreenObject("B", "ScreenBehaviour", "OnlyHide")});
    auto& probes = world->System<engine::ScriptProbes>();
    EXPECT_EQ(probes.CurrentScreen(), std::optional<std::string>(""));
    screens->ScreenShown.Subscribe([this](std::string id) { recorder.Add("shown " + id); });
    screens->ScreenHidden.Subscribe([this](std::string id) { recorder.Add("hidden " + id); });
    screens->Push("A", nullptr);
    EXPECT_EQ(probes.CurrentScreen(), std::optional<std::string>("A"));
    screens->Replace("B", nullptr, nullptr);
    EXPECT_EQ(Lines(), (Strings{"shown A", "hidden A"}));
    screens->Pop(nullptr);
    screens->Push("A", nullptr);
    screens->Replace("B", nullptr, nullptr);
    EXPECT_EQ(Lines(), (Strings{"shown A", "hidden A", "hidden B", "shown A", "hidden A"}));

    std::vector<std::string> traced;
    // The trace can hold entries of other types, so these two are picked out. They have to match
    // the recorded lines one for one and in the same order.
    for (const auto& e : world->System<engine::Trace>().Entries())
        if (e["type"] == "screen_shown" || e["type"] == "screen_hidden")
            traced.push_back(e["type"].get<std::string>() + " " + e["screen"].get<std::string>());
    EXPECT_EQ(traced, (Strings{"screen_shown A", "screen_hidden A", "screen_hidden B", "screen_shown A",
                               "screen_hidden A"}));
}

TEST_F(ScreenManagerTest, ATypeOutsideTheFiveIsAMissingKey) {
    LoadScene({ScreenObject("A")});
    try {
        // The value 7 has no handler, so the lookup throws before a screen is touched. That is why
        // the missing old screen and request do not matter.
        screens::Transitions::Run(static_cast<TransitionType>(7), nullptr, screens->GetScreen("A"), nullptr, nullptr);
        FAIL();
    } catch (const engine::KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "The given key '7' was not present in the dictionary.");
    }
    EXPECT_EQ(screens::Transitions::TransitionHandlers().size(), 5u);
}

TEST(ScreenWithoutInstallerTest, AScreenInASceneWithoutTheInstallerSaysSoAndDoesNotCrash) {
    // A bare world of its own, because the scene the other tests load brings the manager binding
    // with it.
    engine::World world;
    engine::ScopedLogCapture log;
    // The log capture is already open here, since the failed injection is reported when the batch
    // activates the screen.
    engine::World::ActivationBatch batch(world);
    world.CreateGameObject("Lonely")->AddComponent<screens::ScreenBehaviour>()->m_id = "Lonely";
    batch.Commit();
    // The world keeps a component whose services are missing disabled, and names the binding.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Inject of Lonely/ScreenBehaviour failed"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "No binding for IScreenManager"));
}

TEST(RequestTest, ResolvingRunsEveryHandlerEachTimeAndLateHandlersAtOnce) {
    Request request;
    std::vector<std::string> lines;
    request.OnResolved([&] { lines.push_back("first"); });
    request.OnResolved([&] { lines.push_back("second"); });
    EXPECT_FALSE(request.IsResolved());
    request.Resolve();
    EXPECT_TRUE(request.IsResolved());
    EXPECT_EQ(lines, (Strings{"first", "second"}));

    request.OnResolved([&] { lines.push_back("late"); });
    EXPECT_EQ(lines.back(), "late") << "added to a resolved request: runs at once";
    // Resolving again runs the late handler too, in the order of adding, so the list grows from
    // three lines to six.
    request.Resolve();
    EXPECT_EQ(lines, (Strings{"first", "second", "late", "first", "second", "late"}));
}

TEST_F(ScreenManagerTest, AShowWithoutARequestRaisesNoRequested) {
    LoadScene({ScreenObject("A"), ScreenObject("B")});
    Watch({"A", "B"});
    auto request = std::make_shared<Request>();
    std::shared_ptr<Request> received;
    // Keeps the pointer it was given, so the last check compares the identity of the request and
    // not its content.
    Screen("B")->Requested().Subscribe([&](std::shared_ptr<Request> r) { received = r; });
    screens->Push("A", nullptr);
    screens->Push("B", request, nullptr);
    EXPECT_EQ(std::count(Lines().begin(), Lines().end(), "A.Requested"), 0);
    EXPECT_EQ(received, request) << "the very object the caller made";
}

}  // namespace
