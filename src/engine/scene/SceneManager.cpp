/*
 * Turns a list of scene files into named, indexed entries and runs load and unload requests
 * against them. A request becomes a Pending stamped with the current frame, and its caller gets a
 * shared operation back. The world's scene phase later calls ProgressOperations, which takes out
 * the requests that are due and hands them to RunLoad or RunUnload. These work through SceneLoader
 * and the world's scene list, then complete the operation and raise the matching event, or
 * complete it with an error text. A bad request is therefore reported when it runs, not when it is
 * made.
 */
#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/TextFile.h"
#include "engine/core/Content.h"

#include "engine/json/JsonRead.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneList.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

// One queued request. A load is identified by buildIndex, with name kept for its error message. An
// unload looks for its target by scene, then name, then buildIndex, so the defaults stand for "not
// given".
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
        // Entries are relative to the folder of the list: in content/list.json,
        // "levels/cave_1.json" becomes content/levels/cave_1.json, named cave_1. Files with the
        // same stem in different folders share a name, and IndexOf then finds the earlier one.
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

std::string BuildList::Names() const {
    std::string out;
    for (const auto& entry : scenes) out += (out.empty() ? "" : ", ") + entry.name;
    return out;
}

SceneManager::SceneManager(World& world) : world_(world), scenes_(world.GetSceneList()) {
    world_.RunInPhase(FramePhase::SceneLoading, this);
}

SceneManager::~SceneManager() { world_.RemoveFromPhases(this); }

Scene* SceneManager::CreateScene(const std::string& name) { return scenes_.CreateScene(name); }

void SceneManager::CheckBuildList() {
    std::string problems;
    for (const auto& entry : buildList_.scenes) {
        try {
            // A bad scene adds its message and the loop goes on, so one run reports them together,
            // one after another on new lines. An exception of another type ends the check at once.
            SceneLoader::Check(world_, entry.file);
        } catch (const ContentException& e) {
            problems += (problems.empty() ? "" : "\n") + std::string(e.what());
        }
    }
    if (!problems.empty()) throw ContentException(problems);
}
std::vector<Scene*> SceneManager::LoadedScenes() const { return scenes_.LoadedScenes(); }
Scene* SceneManager::GetSceneByName(const std::string& name) const { return scenes_.GetSceneByName(name); }
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const { return scenes_.GetSceneByBuildIndex(buildIndex); }
Scene* SceneManager::GetActiveScene() const { return scenes_.GetActiveScene(); }
void SceneManager::SetActiveScene(Scene* scene) { scenes_.SetActiveScene(scene); }
Scene* SceneManager::PersistentScene() const { return scenes_.PersistentScene(); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto p = std::make_unique<Pending>();
    p->kind = Pending::Kind::Load;
    p->buildIndex = buildIndex;
    p->mode = mode;
    p->operation = std::make_shared<AsyncOperation>();
    p->requestedFrame = world_.GetTimeState().frameCount;
    // Copied before the move below leaves p empty; caller and queue share this one operation.
    auto op = p->operation;
    pending_.push_back(std::move(p));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    // The name is resolved now, not when the load runs. An unknown name is still queued, with
    // index -1, so that it fails through the operation just like a bad index.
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

// The name is looked up when the request runs. Loading and then unloading a scene by name within
// one frame therefore works, since the load has created the scene by then.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = UnloadSceneAsync(-1);
    pending_.back()->name = name;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = UnloadSceneAsync(-1);
    pending_.back()->scene = scene;
    // Without this, a null scene would be reported as build index -1.
    if (!scene) pending_.back()->name = "<none>";
    return op;
}

void SceneManager::ProgressOperations() {
    // Each operation completes at least one frame after it was asked for,
    // in the order they were asked for.
    uint64_t frame = world_.GetTimeState().frameCount;
    std::vector<std::unique_ptr<Pending>> ready;
    // A request made in frame 10 stays queued while the counter is 10 and runs at 11. The
    // partition is stable, so both groups keep their order.
    auto it = std::stable_partition(pending_.begin(), pending_.end(),
                                    [&](auto& p) { return p->requestedFrame >= frame; });
    // Due requests leave pending_ before the first one runs, because completion callbacks and
    // event handlers may queue more, and growing the vector during a walk over it would invalidate
    // the iterators.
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
        std::string error = "Scene " + what + " is not in the build list (scenes: " + buildList_.Names() + ")";
        Log::Error("SceneManager", error);
        p.operation->Complete(error);
        return;
    }
    const auto& entry = buildList_.scenes[static_cast<size_t>(p.buildIndex)];
    // The scene exists before its file is read, so the catch below has to unload it again.
    Scene* scene = scenes_.CreateScene(entry.name, p.buildIndex, entry.file.string());
    // A single-mode load replaces the other scenes only once the new one has
    // been built without error, just before its objects wake up.
    std::function<void()> replaceOthers;
    if (p.mode == LoadSceneMode::Single) {
        replaceOthers = [this, scene] {
            // LoadedScenes returns its own vector, so unloading does not disturb this loop.
            for (Scene* s : LoadedScenes()) {
                if (s == scene) continue;
                scenes_.Unload(s);
                SceneUnloaded.Raise(s);
            }
            // Set before the batch commits, so Awake and OnEnable already find the new scene
            // active.
            scenes_.SetActiveScene(scene);
        };
    }
    try {
        SceneLoader::Load(world_, *scene, entry.file, replaceOthers);
    } catch (const std::exception& e) {
        scenes_.Unload(scene);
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
    // The persistent scene is refused here too, with the same message as a scene that is not
    // loaded.
    if (!scene || !scene->IsLoaded() || scene == scenes_.PersistentScene()) {
        std::string what = p.scene ? "'" + p.scene->Name() + "'"
                           : p.name.empty() ? "build index " + std::to_string(p.buildIndex)
                                            : "'" + p.name + "'";
        std::string error = "Scene " + what + " is not loaded";
        Log::Error("SceneManager", error);
        p.operation->Complete(error);
        return;
    }
    scenes_.Unload(scene);
    p.operation->Complete();
    SceneUnloaded.Raise(scene);
}

// Queued requests are dropped without completing their operations, and no SceneUnloaded is raised
// from here.
void SceneManager::UnloadAllImmediately() {
    pending_.clear();
    scenes_.UnloadAll();
}

}  // namespace engine
