#pragma once
// Loads, unloads, replaces and reloads the level scene, one operation at a time.
#include <functional>

#include "engine/event/Event.h"
#include "game/contracts/LevelID.h"

namespace game::app {

class ILevelLoader {
public:
    using Callback = std::function<void()>;  // may be empty: then it is skipped

    virtual ~ILevelLoader() = default;
    virtual LevelID CurrentLevelID() const = 0;
    virtual bool IsBusy() const = 0;
    virtual bool IsLevelLoaded() const = 0;
    virtual void LoadLevel(LevelID level, Callback callback = {}) = 0;
    virtual void UnloadLevel(Callback callback = {}) = 0;
    virtual void TransitionLevel(LevelID level, Callback callback = {}) = 0;
    virtual void TransitionNextLevel(Callback callback = {}) = 0;
    virtual void ReloadLevel(Callback callback = {}) = 0;
    // Never raised; kept for listeners that subscribe to both.
    virtual engine::Event<>& LevelLoaded() = 0;
    virtual engine::Event<>& LevelUnloaded() = 0;
};

}  // namespace game::app
