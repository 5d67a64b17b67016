/*
 * Joins two sides in one object: the level reports through ILevelListener, and readers use
 * ILevelState, with the events telling them when to look. The current ID is asked from the loader
 * each time and not stored here. Choice count and music come from the registered level, while
 * choice index, outcome and result are what was last reported.
 */
#pragma once
// The one place where the game learns what the current level is and what is
// happening in it. It keeps nothing persistent.
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "game/contracts/ILevel.h"
#include "game/contracts/ILevelListener.h"
#include "game/contracts/ILevelLoader.h"
#include "game/contracts/ILevelState.h"

namespace game::app {

class LevelState : public ILevelState, public ILevelListener {
public:
    using Dependencies = engine::Deps<ILevelLoader>;
    // The loader must not be null, since the constructor subscribes to it at once.
    explicit LevelState(std::shared_ptr<ILevelLoader> levelLoader);
    ~LevelState() override;
    // Not copyable: the subscription captures this, and the token stands for that one
    // subscription.
    LevelState(const LevelState&) = delete;
    LevelState& operator=(const LevelState&) = delete;

    // ILevelState
    LevelID CurrentLevelID() const override { return levelLoader->CurrentLevelID(); }
    int32_t CurrentLevelIndex() const override { return CurrentLevelID().Index(); }
    app::Story CurrentStory() const override { return CurrentLevelID().Story(); }
    int32_t CurrentChoiceIndex() const override { return currentChoiceIndex; }
    OutcomeType CurrentChoiceOption() const override { return currentChoiceOption; }
    // 0 and no music while no level is registered or the registered one is gone.
    int ChoiceCount() const override;
    engine::AssetKey Music() const override;
    // Empty until a level first finishes, and again from the moment a level starts.
    const std::optional<Result>& levelResult() const override { return result; }
    // This object's own event, raised by Register; the loader's event of the same name is not
    // passed on.
    engine::Event<>& LevelLoaded() override { return levelLoaded; }
    engine::Event<>& LevelStarted() override { return levelStarted; }
    engine::Event<>& LevelEnded() override { return levelEnded; }
    engine::Event<>& LevelUnloaded() override { return levelUnloaded; }
    engine::Event<>& ChoiceStarted() override { return choiceStarted; }
    engine::Event<>& ChoiceFinished() override { return choiceFinished; }
    // Also raised when a choice is reset, so the number of calls is not the number of revives.
    engine::Event<>& ReviveUsed() override { return reviveUsed; }

    // ILevelListener
    void Register(ILevel* newLevel) override;
    void OnLevelStarted() override;
    void OnChoiceStarted(int32_t choiceIndex) override;
    void OnChoiceEnded(int32_t choiceIndex, OutcomeType outcome) override;
    void OnReviveUsed(int32_t choiceIndex) override;
    void OnChoiceReset(int32_t choiceIndex) override;
    void OnLevelFinished(Result result) override;

private:
    engine::Event<> levelLoaded, levelStarted, levelEnded, levelUnloaded, choiceStarted, choiceFinished, reviveUsed;
    std::shared_ptr<ILevelLoader> levelLoader;
    engine::Ref<ILevel> level;
    std::optional<Result> result;
    // Updated when a choice starts, ends, is revived or is reset. Starting a new level does not
    // return it to 0.
    int32_t currentChoiceIndex = 0;
    OutcomeType currentChoiceOption = OutcomeType::Good;
    engine::EventToken unloadedToken;
};

}  // namespace game::app
