/*
 * Owns the scenes of a world and decides which one is active. Unloaded scenes stay in the list,
 * which is why the lookups test the loaded flag. The persistent scene is held apart from that
 * list, so lookups never return it and it cannot become active.
 */
#include "engine/core/SceneList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"

namespace engine {

SceneList::SceneList(World& world) : world_(world) {
    persistent_ = std::make_unique<Scene>(&world_, nextHandle_++, "DontDestroyOnLoad", -1, "");
    persistent_->loaded_ = true;
}

SceneList::~SceneList() = default;

Scene* SceneList::CreateScene(const std::string& name, int buildIndex, const std::string& path) {
    scenes_.push_back(std::make_unique<Scene>(&world_, nextHandle_++, name, buildIndex, path));
    Scene* s = scenes_.back().get();
    s->loaded_ = true;
    if (!active_) active_ = s;
    return s;
}

std::vector<Scene*> SceneList::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->loaded_) out.push_back(s.get());
    return out;
}

Scene* SceneList::GetSceneByName(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->loaded_ && s->name_ == name) return s.get();
    return nullptr;
}

Scene* SceneList::GetSceneByBuildIndex(int buildIndex) const {
    for (auto& s : scenes_)
        if (s->loaded_ && s->buildIndex_ == buildIndex) return s.get();
    return nullptr;
}

Scene* SceneList::GetActiveScene() {
    if (!active_) return CreateScene("Untitled");
    return active_;
}

void SceneList::SetActiveScene(Scene* scene) {
    if (scene && scene->loaded_ && scene != persistent_.get()) active_ = scene;
}

void SceneList::Unload(Scene* scene) {
    // OnDestroy may spawn objects into the scene going away (it is still the active one); they go too.
    for (int round = 0; round < 8; ++round) {
        auto roots = scene->GetRootGameObjects();
        if (roots.empty()) break;
        for (GameObject* root : roots) world_.DestroyImmediate(root);
    }
    // Comes after the objects are destroyed, so the scene's scope is still there while their
    // OnDestroy runs.
    world_.GetContainer().RemoveScope(scene->Handle());
    scene->loaded_ = false;
    if (active_ != scene) return;
    // Cleared first, so that no scene is active when the loop finds none loaded; the next
    // GetActiveScene then creates one.
    active_ = nullptr;
    for (auto& s : scenes_)
        if (s->loaded_) {
            active_ = s.get();
            break;
        }
}

void SceneList::UnloadAll() {
    // LoadedScenes returns a copy, so a scene created during an unload cannot invalidate this
    // loop.
    for (Scene* s : LoadedScenes()) Unload(s);
    for (GameObject* root : persistent_->GetRootGameObjects()) world_.DestroyImmediate(root);
    active_ = nullptr;
}

}  // namespace engine
