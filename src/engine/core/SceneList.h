#pragma once
// The scenes of one World: the loaded ones, the active one (where new objects
// go) and the persistent one (objects that survive scene changes). The world
// owns the list; the SceneManager (engine/scene) loads and unloads scenes
// through it, so the object model needs nothing of scene files.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class World;

class SceneList {
public:
    explicit SceneList(World& world);
    ~SceneList();
    SceneList(const SceneList&) = delete;
    SceneList& operator=(const SceneList&) = delete;

    // A new loaded scene; it becomes the active one when there is none.
    Scene* CreateScene(const std::string& name, int buildIndex = -1, const std::string& path = "");
    std::vector<Scene*> LoadedScenes() const;
    Scene* GetSceneByName(const std::string& name) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    // The active scene; an empty "Untitled" one is made when none is loaded.
    Scene* GetActiveScene();
    void SetActiveScene(Scene* scene);  // ignored for unloaded scenes and the persistent one
    Scene* PersistentScene() const { return persistent_.get(); }

    // Destroys the scene's objects and marks it unloaded (the Scene stays
    // allocated so that pointers held elsewhere never dangle). The first
    // loaded scene left becomes active when it was the active one.
    void Unload(Scene* scene);
    // Every scene's objects, the persistent ones last (world shutdown).
    void UnloadAll();

private:
    World& world_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    uint64_t nextHandle_ = 1;
};

}  // namespace engine
