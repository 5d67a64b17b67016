#pragma once
// Shared by the tests of the stars and of the screens that show them: the game
// config with the stars switched on or off, a level loader standing at a
// level, the level state and the star store, on a world that can restart.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/di/Container.h"
#include "game/app/LevelState.h"
#include "game/collectables/CollectionMemory.h"
#include "game/contracts/Orvek.h"
#include "sdk/SdkOptions.h"
#include "support/FakeLevelLoader.h"
#include "support/GameTestSupport.h"

namespace testing_support {

class StarsTestBase : public GameTestBase {
protected:
    std::shared_ptr<FakeLevelLoader> loader;
    std::shared_ptr<game::collectables::CollectionMemory> memory;

    // Restarts the SDK on a config with the stars on or off (and `moreConfig`,
    // further members of the config object, each with its leading comma), then
    // binds the loader (`withLoader`, or a FakeLevelLoader; at `current`), the
    // level state and the star store in the current world. Call it again after
    // Restart() for the new world.
    void BindStars(bool starsOn, game::app::LevelID current, std::shared_ptr<FakeLevelLoader> withLoader = nullptr,
                   const std::string& moreConfig = "") {
        std::filesystem::path config = data.Path() / "stars.json";
        std::ofstream(config) << "{\"gameplay_stars_unlocked\":" << (starsOn ? 1 : 0) << moreConfig << "}";
        sdk::SdkOptions options;
        options.initSeconds = 0;
        options.gameConfig = config;
        sdk::SdkOptions::Override(options);
        game::ads::Orvek::init({"test"});

        auto& c = world->GetContainer();
        loader = withLoader ? std::move(withLoader) : std::make_shared<FakeLevelLoader>();
        loader->current = current;
        c.BindInstance<game::app::ILevelLoader>(loader);
        c.BindSelfAndInterfaces<game::app::LevelState, game::app::ILevelState, game::app::ILevelListener>().AsCached();
        c.BindSelfAndInterfaces<game::collectables::CollectionMemory, game::collectables::ICollection>().AsCached();
        memory = c.Resolve<game::collectables::CollectionMemory>();
    }
};

}  // namespace testing_support
