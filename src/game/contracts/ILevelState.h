#pragma once
// The read side of the level state: what the current level is and what is
// happening in it, with its events.
#include <optional>

#include "engine/core/AssetKey.h"
#include "engine/event/Event.h"
#include "game/contracts/LevelID.h"
#include "game/contracts/OutcomeType.h"
#include "game/contracts/Result.h"

namespace game::app {

class ILevelState {
public:
    virtual ~ILevelState() = default;
    virtual LevelID CurrentLevelID() const = 0;
    virtual int32_t CurrentLevelIndex() const = 0;
    virtual app::Story CurrentStory() const = 0;
    virtual int32_t CurrentChoiceIndex() const = 0;
    virtual OutcomeType CurrentChoiceOption() const = 0;
    virtual int ChoiceCount() const = 0;
    virtual engine::AssetKey Music() const = 0;
    // Empty while a level is being played; set when it finishes.
    virtual const std::optional<Result>& levelResult() const = 0;

    virtual engine::Event<>& LevelLoaded() = 0;
    virtual engine::Event<>& LevelStarted() = 0;
    virtual engine::Event<>& LevelEnded() = 0;
    virtual engine::Event<>& LevelUnloaded() = 0;
    virtual engine::Event<>& ChoiceStarted() = 0;
    virtual engine::Event<>& ChoiceFinished() = 0;
    virtual engine::Event<>& ReviveUsed() = 0;
};

}  // namespace game::app
