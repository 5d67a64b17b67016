/*
 * Stores what identifies a scene and finds its top-level objects.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Scene::Scene(World* world, uint64_t handle, std::string name, int buildIndex, std::string path)
    : world_(world), handle_(handle), name_(std::move(name)), buildIndex_(buildIndex), path_(std::move(path)) {}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    // Scenes keep no object list, so each call walks all objects the world returns.
    for (GameObject* go : world_->AllGameObjects())
        if (go->GetScene() == this && !go->ParentObject()) roots.push_back(go);
    return roots;
}

}  // namespace engine
