/*
 * Checks that LevelState stores what it is told before it tells others. Gameplay reports go into
 * the state, which updates its choice, option and result and then raises an event; the listeners
 * here write those values down as they stand at that moment. The current level ID and the unload
 * event come from a fake loader instead. The steps share one state object, so each expectation
 * depends on the calls before it.
 */
#include <gtest/gtest.h>

#include "support/FakeLevelLoader.h"

#include <memory>

#include "game/app/LevelState.h"
#include "support/Recorder.h"

using namespace game::app;

namespace {

// The state reads CurrentLevelID through the loader and re-raises its unload; no level is loaded.
class FakeLoader : public testing_support::FakeLevelLoader {
public:
    FakeLoader() { levelLoaded = false; }
};

class LevelStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name is captured by value because the subscription outlives this call. The line is
        // built inside the handler, so an event raised before its update would record the old
        // values and fail the comparison.
        auto listen = [this](engine::Event<>& e, std::string name) {
            e.Subscribe([this, name] {
                std::string line = name + " choice=" + std::to_string(state.CurrentChoiceIndex()) +
                                   " option=" + ToString(state.CurrentChoiceOption()) +
                                   " result=" + (state.levelResult() ? (state.levelResult()->IsCompleted() ? "won" : "lost") : "none");
                events.Add(line);
            });
        };
        listen(state.LevelLoaded(), "LevelLoaded");
        listen(state.LevelStarted(), "LevelStarted");
        listen(state.LevelEnded(), "LevelEnded");
        listen(state.LevelUnloaded(), "LevelUnloaded");
        listen(state.ChoiceStarted(), "ChoiceStarted");
        listen(state.ChoiceFinished(), "ChoiceFinished");
        listen(state.ReviveUsed(), "ReviveUsed");
    }
    // Members are initialised in declaration order, so the loader has to stand before the state
    // that is built from it.
    std::shared_ptr<FakeLoader> loader = std::make_shared<FakeLoader>();
    LevelState state{loader};
    testing_support::Recorder events;
};

TEST_F(LevelStateTest, EachReportUpdatesTheStateThenRaisesItsEvent) {
    // The order of steps matters. The failed finish comes before the start so that the start can
    // be seen clearing "lost" to "none". The option set by one OnChoiceEnded stays through the
    // revive and the reset until the next one: Bad holds while the choice goes from 2 to 1 to 3.
    struct Step {
        std::function<void(LevelState&)> call;
        std::string expected;
    } steps[] = {
        {[](LevelState& s) { s.Register(nullptr); }, "LevelLoaded choice=0 option=Good result=none"},
        {[](LevelState& s) { s.OnLevelFinished(Result::MakeFailed()); }, "LevelEnded choice=0 option=Good result=lost"},
        {[](LevelState& s) { s.OnLevelStarted(); }, "LevelStarted choice=0 option=Good result=none"},
        {[](LevelState& s) { s.OnChoiceStarted(2); }, "ChoiceStarted choice=2 option=Good result=none"},
        {[](LevelState& s) { s.OnChoiceEnded(2, OutcomeType::Bad); }, "ChoiceFinished choice=2 option=Bad result=none"},
        {[](LevelState& s) { s.OnReviveUsed(1); }, "ReviveUsed choice=1 option=Bad result=none"},
        {[](LevelState& s) { s.OnChoiceReset(3); }, "ReviveUsed choice=3 option=Bad result=none"},  // no event of its own
        {[](LevelState& s) { s.OnChoiceEnded(4, OutcomeType::OneTimeSpecial); }, "ChoiceFinished choice=4 option=OneTimeSpecial result=none"},
        {[](LevelState& s) { s.OnLevelFinished(Result::MakeCompleted()); }, "LevelEnded choice=4 option=OneTimeSpecial result=won"},
    };
    for (auto& step : steps) {
        // Clearing before each call and comparing the whole list proves that one report raises
        // exactly one event, not just that the expected one is among them.
        events.Clear();
        step.call(state);
        EXPECT_EQ(events.lines, std::vector<std::string>{step.expected});
    }
    // The result stays until the next start; the loader's unload is re-raised.
    loader->unloaded.Raise();
    EXPECT_TRUE(state.levelResult().has_value());
    EXPECT_EQ(events.lines.back(), "LevelUnloaded choice=4 option=OneTimeSpecial result=won");
}

TEST_F(LevelStateTest, ReadsTheCurrentLevelThroughTheLoader) {
    // Changing the fake after the state was built shows that the ID is read on each query rather
    // than copied at construction.
    loader->current = LevelID(Story::GirlStory, 3);
    EXPECT_EQ(state.CurrentLevelID(), LevelID(Story::GirlStory, 3));
    EXPECT_EQ(state.CurrentLevelIndex(), 3);
    EXPECT_EQ(state.CurrentStory(), Story::GirlStory);
    loader->current = LevelID::None;
    EXPECT_EQ(state.CurrentLevelID(), LevelID::None);
    // No registered level: nothing to ask, so no choices and no music.
    EXPECT_EQ(state.ChoiceCount(), 0);
    EXPECT_TRUE(state.Music().Empty());
}

}  // namespace
