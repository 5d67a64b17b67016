#pragma once
// The write side of the level state: level code reports here. Each call
// updates the state first, then raises its event.
#include <cstdint>

#include "game/contracts/OutcomeType.h"
#include "game/contracts/Result.h"

namespace game::app {

class ILevel;

class ILevelListener {
public:
    virtual ~ILevelListener() = default;
    virtual void Register(ILevel* newLevel) = 0;
    virtual void OnLevelStarted() = 0;
    virtual void OnChoiceStarted(int32_t choiceIndex) = 0;
    virtual void OnChoiceEnded(int32_t choiceIndex, OutcomeType outcome) = 0;
    virtual void OnReviveUsed(int32_t choiceIndex) = 0;
    virtual void OnChoiceReset(int32_t choiceIndex) = 0;
    virtual void OnLevelFinished(Result result) = 0;
};

}  // namespace game::app
