#pragma once
// Keeps the one level scene loaded additively on top of the main scene, and
// which level it is.
#include <memory>
#include <string>

#include "engine/base/Liveness.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "game/contracts/ILevel.h"
#include "game/contracts/ILevelLoader.h"
#include "game/contracts/ILevelOwner.h"
#include "game/contracts/ILibrary.h"

namespace game::app {

class LevelLoader : public ILevelLoader, public ILevelOwner {
public:
    using Dependencies = engine::Deps<ILibrary>;
    explicit LevelLoader(std::shared_ptr<ILibrary> levelLibrary);
    ~LevelLoader() override;
    LevelLoader(const LevelLoader&) = delete;
    LevelLoader& operator=(const LevelLoader&) = delete;

    LevelID CurrentLevelID() const override { return currentLevelID; }
    bool IsBusy() const override;
    bool IsLevelLoaded() const override;
    void LoadLevel(LevelID level, Callback callback = {}) override;
    void UnloadLevel(Callback callback = {}) override;
    void TransitionLevel(LevelID level, Callback callback = {}) override;
    void TransitionNextLevel(Callback callback = {}) override;
    void ReloadLevel(Callback callback = {}) override;
    void Register(ILevel* level) override;
    engine::Event<>& LevelLoaded() override { return levelLoaded; }
    engine::Event<>& LevelUnloaded() override { return levelUnloaded; }

private:
    void CheckIdle(const char* operation) const;
    // The scene of the registered level; throws when it is gone.
    engine::Scene& LoadedScene(const char* operation) const;
    // onDone when the operation succeeded, else onFailed (after an error line).
    void Track(std::shared_ptr<engine::AsyncOperation> operation, std::function<void(LevelLoader&)> onDone,
               std::function<void(LevelLoader&)> onFailed = {});

    std::shared_ptr<ILibrary> levelLibrary;
    std::shared_ptr<engine::AsyncOperation> currentTask;
    engine::Ref<ILevel> currentLevel;
    bool anyLevelRegistered = false;
    engine::Event<> levelLoaded;
    engine::Event<> levelUnloaded;
    LevelID currentLevelID = LevelID::None;
    // Completion callbacks of scene operations check it: the loader may be gone.
    // Last, so that it is the first member to go.
    engine::Liveness liveness;
};

}  // namespace game::app
