/*
 * Pins down how an event delivers a raise: handlers run in subscription order, from the set
 * present when the raise began, and one that throws is logged without stopping the rest. A token
 * removes its handler once. A scoped subscription does that removal when it is destroyed, and may
 * outlive its event.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/event/Event.h"

using namespace engine;

namespace {

TEST(EventTest, RaisesHandlersInOrderWithTheirArguments) {
    Event<int> e;
    std::vector<std::string> calls;
    e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    auto b = e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Raise(1);
    EXPECT_TRUE(e.Unsubscribe(b));
    EXPECT_FALSE(e.Unsubscribe(b));
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
}

TEST(EventTest, RaiseUsesTheHandlersSubscribedAtTheRaise) {
    Event<> e;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference, and filled in before
    // the first raise uses it.
    EventToken second;
    e.Subscribe([&] {
        calls.push_back("first");
        e.Unsubscribe(second);                           // still called in this raise
        e.Subscribe([&] { calls.push_back("added"); });  // called from the next raise
    });
    second = e.Subscribe([&] { calls.push_back("second"); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    // The first handler subscribes yet another "added" here, which would only run in a third
    // raise, so the log shows one.
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    ScopedLogCapture log;
    Event<> e;
    int after = 0;
    e.Subscribe([] { throw std::runtime_error("bad handler"); });
    e.Subscribe([&] { ++after; });
    e.Raise();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "bad handler"));
}

TEST(EventTest, ScopedSubscriptionUnsubscribesOnDestruction) {
    Event<> e;
    int calls = 0;
    {
        ScopedSubscription<> s(e, [&] { ++calls; });
        e.Raise();
    }
    e.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(e.Empty());

    // An event that goes first leaves the subscription harmless.
    ScopedSubscription<> outlives;
    {
        Event<> shortLived;
        outlives = ScopedSubscription<>(shortLived, [] {});
    }
    outlives.Reset();
}

}  // namespace
