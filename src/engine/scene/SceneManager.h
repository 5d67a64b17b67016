#pragma once
// Scenes by build index or name, loaded and unloaded additively as operations
// that complete in the scene phase of a later frame. A frame system of the
// World (`world.Scenes()`); the scenes themselves are kept in the world's
// SceneList. Objects a load creates are
// activated (injected, Awake, OnEnable) during that load, before its completion
// callbacks run.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Scene.h"
#include "engine/event/Event.h"

namespace engine {

class World;

enum class LoadSceneMode { Single, Additive };

// The scenes the game can load: index -> name -> file.
struct BuildList {
    struct Entry {
        std::string name;
        std::filesystem::path file;
    };
    std::vector<Entry> scenes;

    // Reads {"scenes": ["main.json", "levels/cave_1.json", ...]}; names are the file stems.
    static BuildList FromFile(const std::filesystem::path& file);
    int IndexOf(const std::string& name) const;
    // "main, cave_1, ..." for messages.
    std::string Names() const;
};

class SceneList;

class SceneManager : public IFrameSystem {
public:
    explicit SceneManager(World& world);
    ~SceneManager() override;

    void SetBuildList(BuildList list) { buildList_ = std::move(list); }
    const BuildList& GetBuildList() const { return buildList_; }
    // Builds every scene of the build list and throws it away again (see
    // SceneLoader::Check): content that names an unregistered component type
    // fails at start-up, not when a player reaches it. Throws one
    // ContentException listing every bad scene.
    void CheckBuildList();

    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    // Loaded scenes (not the one for objects that survive scene changes).
    std::vector<Scene*> LoadedScenes() const;
    int SceneCount() const { return static_cast<int>(LoadedScenes().size()); }
    Scene* GetSceneByName(const std::string& name) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* GetActiveScene() const;
    void SetActiveScene(Scene* scene);
    // The scene that holds objects that survive scene changes.
    Scene* PersistentScene() const;
    // A new empty loaded scene (tests and code-built scenes).
    Scene* CreateScene(const std::string& name);

    Event<Scene*, LoadSceneMode> SceneLoaded;
    Event<Scene*> SceneUnloaded;

    // The world's scene phase runs the operations that are due.
    void ProgressOperations();
    void OnFrame(FramePhase phase) override { ProgressOperations(); }
    // Tears every scene down at once.
    void UnloadAllImmediately();

private:
    struct Pending;
    void RunLoad(Pending& p);
    void RunUnload(Pending& p);

    World& world_;
    SceneList& scenes_;
    BuildList buildList_;
    std::vector<std::unique_ptr<Pending>> pending_;
};

}  // namespace engine
