/*
 * Answers the level-state interface from plain fields and hands out its own event members, so a
 * listener subscribed through the interface hears what the test raises on the field. Assigning a
 * field raises nothing and raising an event changes no field; End is the one helper that does
 * both. Set whatever a listener will read before raising the event.
 */
#pragma once
// A level state a test drives by hand: its level, story and music are fields,
// and its events are raised directly (`state->loaded()`, `state->ended.Raise()`).
#include <optional>

#include "engine/core/AssetKey.h"
#include "engine/event/Event.h"
#include "game/contracts/ILevelState.h"

namespace testing_support {

struct FakeLevelState : game::app::ILevelState {
    game::app::Story story = game::app::Story::TovikStory;
    int32_t index = 0;
    engine::AssetKey music;
    std::optional<game::app::Result> result;
    engine::Event<> loaded, started, ended, unloaded, choiceStarted, choiceFinished, revive;

    // The level `levelIndex` ends.
    void End(int32_t levelIndex) {
        // The index goes first so that a handler calling CurrentLevelID already sees the ended
        // level: End(2) with the default story gives {TovikStory, 2}. The result field is left
        // untouched, so a test that needs one sets it before End.
        index = levelIndex;
        ended.Raise();
    }

    game::app::LevelID CurrentLevelID() const override { return {story, index}; }
    int32_t CurrentLevelIndex() const override { return index; }
    game::app::Story CurrentStory() const override { return story; }
    int32_t CurrentChoiceIndex() const override { return 0; }
    game::app::OutcomeType CurrentChoiceOption() const override { return {}; }
    int ChoiceCount() const override { return 0; }
    engine::AssetKey Music() const override { return music; }
    const std::optional<game::app::Result>& levelResult() const override { return result; }
    engine::Event<>& LevelLoaded() override { return loaded; }
    engine::Event<>& LevelStarted() override { return started; }
    engine::Event<>& LevelEnded() override { return ended; }
    engine::Event<>& LevelUnloaded() override { return unloaded; }
    engine::Event<>& ChoiceStarted() override { return choiceStarted; }
    engine::Event<>& ChoiceFinished() override { return choiceFinished; }
    engine::Event<>& ReviveUsed() override { return revive; }
};

}  // namespace testing_support
