#pragma once
// Just enough of a level loader for tests of its listeners: they read
// CurrentLevelID through it and hear its load and unload events.
#include "game/contracts/ILevelLoader.h"

namespace testing_support {

class FakeLevelLoader : public game::app::ILevelLoader {
public:
    game::app::LevelID current = game::app::LevelID::None;
    bool levelLoaded = true;

    game::app::LevelID CurrentLevelID() const override { return current; }
    bool IsBusy() const override { return false; }
    bool IsLevelLoaded() const override { return levelLoaded; }
    void LoadLevel(game::app::LevelID, Callback) override {}
    void UnloadLevel(Callback) override {}
    void TransitionLevel(game::app::LevelID, Callback) override {}
    void TransitionNextLevel(Callback) override {}
    void ReloadLevel(Callback) override {}
    engine::Event<>& LevelLoaded() override { return loaded; }
    engine::Event<>& LevelUnloaded() override { return unloaded; }
    engine::Event<> loaded, unloaded;
};

}  // namespace testing_support
