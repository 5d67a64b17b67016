#pragma once
// Shared by the game's tests: a world on a fresh data folder, the level scenes
// under content/scenes/levels, the game's services from the main scene, and
// the analytics calls the offline SDK wrote.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/prefs/ScopedDataFolder.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "game/app/AppStartup.h"
#include "sdk/AnalyticsLog.h"

namespace testing_support {

// The analytics calls so far, as "name args" ("trackLevelStarted [1]").
inline std::vector<std::string> AnalyticsCalls() {
    std::vector<std::string> calls;
    std::ifstream in(sdk::AnalyticsLog::FilePath());
    std::string line;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line);
        calls.push_back(j["name"].get<std::string>() + " " + j["args"].dump());
    }
    return calls;
}

inline void ClearAnalytics() { std::filesystem::remove(sdk::AnalyticsLog::FilePath()); }

inline std::filesystem::path LevelScene(const std::string& stem) {
    return engine::Content::Root() / "scenes" / "levels" / (stem + ".json");
}

// The test level scenes as a build list: index 0 = test_level_a, 1 = b, 2 = c.
inline engine::BuildList TestLevelBuildList() {
    engine::BuildList list;
    for (const char* stem : {"test_level_a", "test_level_b", "test_level_c"}) list.scenes.push_back({stem, LevelScene(stem)});
    return list;
}

// The game's services exactly as the main scene makes them (its objects: the
// installer, the progress tracker it publishes as IStoreUserProgress...), with
// `levelsJson` as the installer's level catalogue: a test gets the real bindings
// rather than a copy that could drift from the installer's.
inline void LoadGameServices(engine::World& world, const std::string& levelsJson) {
    std::ifstream in(engine::Content::Root() / "scenes" / "main.json");
    nlohmann::json main = nlohmann::json::parse(in);
    const nlohmann::json levels = nlohmann::json::parse(levelsJson);
    for (auto& object : main.at("objects"))
        for (auto& component : object.at("components"))
            if (component.at("type").get<std::string>() == "LevelManagerInstaller") component["fields"]["m_levelSequences"] = levels;
    engine::Scene* scene = world.Scenes().CreateScene("main");
    engine::SceneLoader::LoadFromText(world, *scene, main.dump(), "scenes/main.json (test catalogue)");
}

// The game's services over the test level scenes: the build list of
// TestLevelBuildList and a catalogue of Tovik (test_level_a, test_level_b,
// merging into Girl) and Girl (test_level_c).
inline void LoadTestLevelServices(engine::World& world) {
    world.Scenes().SetBuildList(TestLevelBuildList());
    LoadGameServices(world, R"([
        {"m_story": "TovikStory", "m_levels": [{"m_sceneBuildIndex": 0}, {"m_sceneBuildIndex": 1}],
         "m_mergeStory": "GirlStory"},
        {"m_story": "GirlStory", "m_levels": [{"m_sceneBuildIndex": 2}]}])");
}

// A data folder that outlives the worlds made on it, so that a test can
// "restart" the game: destroy the world and make a new one on the same data.
class GameTestBase {
protected:
    engine::ScopedDataFolder data;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();

    void Restart() {
        world.reset();
        world = std::make_unique<engine::World>();
    }
    // Frames until the operation is done.
    void Finish(const std::shared_ptr<engine::AsyncOperation>& op) {
        world->RunUntil([&] { return op->IsDone(); }, 100);
    }
    // The game as it starts: the shipped build list, the start-up steps, and the
    // main scene loaded (call through ASSERT_NO_FATAL_FAILURE).
    void LoadMainScene() {
        world->Scenes().SetBuildList(engine::BuildList::FromFile(engine::Content::Root() / "scenes" / "build.json"));
        game::app::AppStartup::BeforeFirstScene(*world);
        auto load = world->Scenes().LoadSceneAsync("main");
        Finish(load);
        ASSERT_TRUE(load->IsDone());
        ASSERT_EQ(load->Error(), "");
    }
};

}  // namespace testing_support
