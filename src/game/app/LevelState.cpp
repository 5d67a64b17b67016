#include "game/app/LevelState.h"

namespace game::app {

LevelState::LevelState(std::shared_ptr<ILevelLoader> loader) : levelLoader(std::move(loader)) {
    unloadedToken = levelLoader->LevelUnloaded().Subscribe([this] { levelUnloaded.Raise(); });
}

LevelState::~LevelState() { levelLoader->LevelUnloaded().Unsubscribe(unloadedToken); }

int LevelState::ChoiceCount() const {
    ILevel* l = level.Get();
    return l ? l->ChoiceCount() : 0;
}

engine::AssetKey LevelState::Music() const {
    ILevel* l = level.Get();
    return l ? l->Music() : engine::AssetKey();
}

void LevelState::Register(ILevel* newLevel) {
    level.Reset(newLevel);
    levelLoaded.Raise();
}

void LevelState::OnLevelStarted() {
    result.reset();
    levelStarted.Raise();
}

void LevelState::OnChoiceStarted(int32_t choiceIndex) {
    currentChoiceIndex = choiceIndex;
    choiceStarted.Raise();
}

void LevelState::OnChoiceEnded(int32_t choiceIndex, OutcomeType outcome) {
    currentChoiceIndex = choiceIndex;
    currentChoiceOption = outcome;
    choiceFinished.Raise();
}

void LevelState::OnReviveUsed(int32_t choiceIndex) {
    currentChoiceIndex = choiceIndex;
    reviveUsed.Raise();
}

void LevelState::OnChoiceReset(int32_t choiceIndex) {
    // There is no reset event of its own; the progress bar refreshes on a revive.
    currentChoiceIndex = choiceIndex;
    reviveUsed.Raise();
}

void LevelState::OnLevelFinished(Result levelResult) {
    result = std::move(levelResult);
    levelEnded.Raise();
}

}  // namespace game::app
