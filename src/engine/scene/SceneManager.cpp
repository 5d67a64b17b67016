#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

#include "engine/core/Content.h"
#include "engine/core/Exceptions.h"
#include "engine/json/JsonRead.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

struct SceneManager::Pending {
    enum class Kind { Load, Unload } kind;
    int buildIndex = -1;
    std::string name;
    Scene* scene = nullptr;
    LoadSceneMode mode = LoadSceneMode::Additive;
    std::shared_ptr<AsyncOperation> operation;
    uint64_t requestedFrame = 0;
};

BuildList BuildList::FromFile(const std::filesystem::path& file) {
    const nlohmann::json doc = JsonRead::ParseFile(file, file.string());
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        throw ContentException(file.string() + ": expected {\"scenes\": [\"file.json\", ...]}");
    BuildList list;
    std::filesystem::path base = file.parent_path();
    for (auto& entry : doc["scenes"]) {
        if (!entry.is_string()) throw ContentException(file.string() + ": scene entries must be file names");
        std::filesystem::path f = base / entry.get<std::string>();
        list.scenes.push_back({f.stem().string(), f});
    }
    return list;
}

int BuildList::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == name) return static_cast<int>(i);
    return -1;
}

SceneManager::SceneManager(World& world) : world_(world) {
    persistent_ = MakeScene("DontDestroyOnLoad", -1, "");
    persistent_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

std::unique_ptr<Scene> SceneManager::MakeScene(const std::string& name, int buildIndex, const std::string& path) {
    return std::make_unique<Scene>(&world_, nextHandle_++, name, buildIndex, path);
}

Scene* SceneManager::CreateScene(const std::string& name) {
    scenes_.push_back(MakeScene(name, -1, ""));
    Scene* s = scenes_.back().get();
    s->loaded_ = true;
    if (!active_) active_ = s;
    return s;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->loaded_) out.push_back(s.get());
    return out;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->loaded_ && s->name_ == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (auto& s : scenes_)
        if (s->loaded_ && s->buildIndex_ == buildIndex) return s.get();
    return nullptr;
}

Scene* SceneManager::GetActiveScene() const {
    if (!active_) return const_cast<SceneManager*>(this)->CreateScene("Untitled");
    return active_;
}

void SceneManager::SetActiveScene(Scene* scene) {
    if (scene && scene->loaded_ && scene != persistent_.get()) active_ = scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto p = std::make_unique<Pending>();
    p->kind = Pending::Kind::Load;
    p->buildIndex = buildIndex;
    p->mode = mode;
    p->operation = std::make_shared<AsyncOperation>();
    p->requestedFrame = world_.GetTimeState().frameCount;
    auto op = p->operation;
    pending_.push_back(std::move(p));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    int index = buildList_.IndexOf(name);
    auto op = LoadSceneAsync(index, mode);
    if (index < 0) pending_.back()->name = name;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    auto p = std::make_unique<Pending>();
    p->kind = Pending::Kind::Unload;
    p->buildIndex = buildIndex;
    p->operation = std::make_shared<AsyncOperation>();
    p->requestedFrame = world_.GetTimeState().frameCount;
    auto op = p->operation;
    pending_.push_back(std::move(p));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = UnloadSceneAsync(-1);
    pending_.back()->name = name;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = UnloadSceneAsync(-1);
    pending_.back()->scene = scene;
    if (!scene) pending_.back()->name = "<none>";
    return op;
}

void SceneManager::ProgressOperations() {
    // Each operation completes at least one frame after it was asked for,
    // in the order they were asked for.
    uint64_t frame = world_.GetTimeState().frameCount;
    std::vector<std::unique_ptr<Pending>> ready;
    auto it = std::stable_partition(pending_.begin(), pending_.end(),
                                    [&](auto& p) { return p->requestedFrame >= frame; });
    for (auto r = it; r != pending_.end(); ++r) ready.push_back(std::move(*r));
    pending_.erase(it, pending_.end());
    for (auto& p : ready) {
        if (p->kind == Pending::Kind::Load) RunLoad(*p);
        else RunUnload(*p);
    }
}

void SceneManager::RunLoad(Pending& p) {
    if (p.buildIndex < 0 || p.buildIndex >= static_cast<int>(buildList_.scenes.size())) {
        std::string what = p.name.empty() ? "build index " + std::to_string(p.buildIndex) : "'" + p.name + "'";
        std::string error = "Scene " + what + " is not in the build list";
        Log::Error("SceneManager", error);
        p.operation->Complete(error);
        return;
    }
    const auto& entry = buildList_.scenes[static_cast<size_t>(p.buildIndex)];
    scenes_.push_back(MakeScene(entry.name, p.buildIndex, entry.file.string()));
    Scene* scene = scenes_.back().get();
    scene->loaded_ = true;
    Scene* previousActive = active_;
    if (!active_) active_ = scene;
    // A single-mode load replaces the other scenes only once the new one has
    // been built without error, just before its objects wake up.
    std::function<void()> replaceOthers;
    if (p.mode == LoadSceneMode::Single) {
        replaceOthers = [this, scene] {
            for (Scene* s : LoadedScenes()) {
                if (s == scene) continue;
                DestroySceneObjects(s);
                SceneUnloaded.Raise(s);
            }
            active_ = scene;
        };
    }
    try {
        SceneLoader::Load(world_, *scene, entry.file, replaceOthers);
    } catch (const std::exception& e) {
        scene->loaded_ = false;
        active_ = previousActive;
        Log::Error("SceneManager", "Loading scene '{}' failed: {}", entry.name, e.what());
        p.operation->Complete(e.what());
        return;
    }
    p.operation->Complete();
    SceneLoaded.Raise(scene, p.mode);
}

void SceneManager::RunUnload(Pending& p) {
    Scene* scene = p.scene;
    if (!scene && !p.name.empty()) scene = GetSceneByName(p.name);
    if (!scene && p.buildIndex >= 0) scene = GetSceneByBuildIndex(p.buildIndex);
    if (!scene || !scene->loaded_ || scene == persistent_.get()) {
        std::string what = p.scene ? "'" + p.scene->Name() + "'"
                           : p.name.empty() ? "build index " + std::to_string(p.buildIndex)
                                            : "'" + p.name + "'";
        std::string error = "Scene " + what + " is not loaded";
        Log::Error("SceneManager", error);
        p.operation->Complete(error);
        return;
    }
    DestroySceneObjects(scene);
    if (active_ == scene) {
        active_ = nullptr;
        for (auto& s : scenes_)
            if (s->loaded_) {
                active_ = s.get();
                break;
            }
    }
    p.operation->Complete();
    SceneUnloaded.Raise(scene);
}

void SceneManager::DestroySceneObjects(Scene* scene) {
    // OnDestroy may spawn objects into the scene going away (it is still the active one); they go too.
    for (int round = 0; round < 8; ++round) {
        auto roots = scene->GetRootGameObjects();
        if (roots.empty()) break;
        for (GameObject* root : roots) world_.DestroyImmediate(root);
    }
    world_.GetContainer().RemoveScope(scene->Handle());
    // Kept allocated (not loaded) so that a Scene pointer held elsewhere never dangles.
    scene->loaded_ = false;
}

void SceneManager::UnloadAllImmediately() {
    for (Scene* s : LoadedScenes()) DestroySceneObjects(s);
    for (GameObject* root : persistent_->GetRootGameObjects()) world_.DestroyImmediate(root);
    pending_.clear();
    active_ = nullptr;
}

}  // namespace engine
