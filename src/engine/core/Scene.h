#pragma once
// A loaded scene: a named set of root game objects. Scenes are loaded and
// unloaded additively through the SceneManager; the world's SceneList owns them.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

class Scene {
public:
    Scene(World* world, uint64_t handle, std::string name, int buildIndex, std::string path);

    uint64_t Handle() const { return handle_; }
    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    int BuildIndex() const { return buildIndex_; }
    bool IsLoaded() const { return loaded_; }
    World* GetWorld() const { return world_; }

    // The top-level objects of this scene, in creation order (not destroyed ones).
    std::vector<GameObject*> GetRootGameObjects() const;
    bool operator==(const Scene& o) const { return handle_ == o.handle_; }

private:
    friend class SceneList;
    World* world_;
    uint64_t handle_;
    std::string name_;
    int buildIndex_;
    std::string path_;
    bool loaded_ = false;
};

}  // namespace engine
