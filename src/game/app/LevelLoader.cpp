/*
 * Loads, unloads and swaps the level scene through asynchronous scene operations, and refuses a
 * request while one is running. Each operation goes to Track, which keeps it as currentTask and
 * later runs the success or the failure step. Requests with two steps are chained: the load starts
 * from the success step of the unload, so a failed unload loads nothing. The level object arrives
 * separately, through Register.
 */
#include "game/app/LevelLoader.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace game::app {

namespace {
engine::SceneManager& Scenes() {
    engine::World* world = engine::World::Current();
    if (!world) throw engine::InvalidOperationException("LevelLoader needs a running world");
    return world->Scenes();
}
}  // namespace

LevelLoader::LevelLoader(std::shared_ptr<ILibrary> library) : levelLibrary(std::move(library)) {}

LevelLoader::~LevelLoader() = default;

bool LevelLoader::IsBusy() const { return currentTask && !currentTask->IsDone(); }

bool LevelLoader::IsLevelLoaded() const { return currentLevel.Get() != nullptr; }

void LevelLoader::CheckIdle(const char* operation) const {
    if (IsBusy()) throw engine::InvalidOperationException(std::string(operation) + " called while other process is running");
}

engine::Scene& LevelLoader::LoadedScene(const char* operation) const {
    ILevel* level = currentLevel.Get();
    engine::Scene* scene = level ? level->Scene() : nullptr;
    // Unloading a level that is gone would act on a destroyed component.
    if (!scene) throw engine::InvalidOperationException(std::string(operation) + " called with no level loaded");
    return *scene;
}

void LevelLoader::Track(std::shared_ptr<engine::AsyncOperation> operation, std::function<void(LevelLoader&)> onDone,
                        std::function<void(LevelLoader&)> onFailed) {
    // Stored before the completion callback is attached, so IsBusy already covers the operation.
    currentTask = operation;
    operation->OnCompleted([watch = liveness.Watch(), onDone = std::move(onDone), onFailed = std::move(onFailed),
                            this](engine::AsyncOperation& done) {
        // The callback captures this, and the loader may be destroyed before the scene operation
        // ends, so the watch is asked before any member is touched.
        if (!watch.Alive()) return;
        if (!done.Failed()) {
            onDone(*this);
            return;
        }
        // The scene manager has logged why; what was asked for did not happen.
        engine::Log::Error("LevelLoader", "The level's scene operation failed: {}", done.Error());
        if (onFailed) onFailed(*this);
    });
}

void LevelLoader::LoadLevel(LevelID level, Callback callback) {
    CheckIdle("LoadLevel");
    const int buildIndex = (*levelLibrary)[level].BuildIndex();  // fails before anything changes
    // Kept for the failure step: when the scene cannot be loaded, the ID goes back to what it was,
    // for example None after an unload.
    const LevelID previous = currentLevelID;
    currentLevelID = level;  // the level registering while its scene loads reads it
    Track(
        Scenes().LoadSceneAsync(buildIndex, engine::LoadSceneMode::Additive),
        [level, callback](LevelLoader& loader) {
            if (callback) callback();
            loader.currentLevelID = level;
        },
        [previous](LevelLoader& loader) { loader.currentLevelID = previous; });
}

void LevelLoader::UnloadLevel(Callback callback) {
    CheckIdle("UnloadLevel");
    engine::Scene& scene = LoadedScene("UnloadLevel");
    Track(Scenes().UnloadSceneAsync(&scene), [callback](LevelLoader& loader) {
        // Raised while currentLevelID still names the level that went, so subscribers can read it.
        // The ID becomes None next, and callback comes last because TransitionLevel uses it to
        // start the following load, which sets the ID again.
        loader.levelUnloaded.Raise();
        loader.currentLevelID = LevelID::None;
        if (callback) callback();
    });
}

void LevelLoader::TransitionLevel(LevelID level, Callback callback) {
    CheckIdle("TransitionLevel");
    // A registered level whose scene is already gone has nothing to unload.
    if (!anyLevelRegistered || !IsLevelLoaded()) {
        LoadLevel(level, std::move(callback));
        return;
    }
    UnloadLevel([this, level, callback] { LoadLevel(level, callback); });
}

void LevelLoader::TransitionNextLevel(Callback callback) {
    TransitionLevel(levelLibrary->LevelAfter(currentLevelID), std::move(callback));
}

void LevelLoader::ReloadLevel(Callback callback) {
    CheckIdle("ReloadLevel");
    engine::Scene& scene = LoadedScene("ReloadLevel");
    // Copied now, because the scene object is not to be used once it has been unloaded. Unlike
    // UnloadLevel, a reload leaves currentLevelID alone, since the same level comes back.
    std::string sceneName = scene.Name();
    Track(Scenes().UnloadSceneAsync(&scene), [sceneName, callback](LevelLoader& loader) {
        loader.levelUnloaded.Raise();
        loader.Track(Scenes().LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive), [callback](LevelLoader&) {
            if (callback) callback();
        });
    });
}

void LevelLoader::Register(ILevel* level) {
    currentLevel.Reset(level);
    anyLevelRegistered = anyLevelRegistered || level != nullptr;
    // A level whose scene was opened without LoadLevel has no ID yet, so it is looked up from the
    // scene. During LoadLevel the ID is already set and is left as it is.
    if (level && currentLevelID == LevelID::None && level->Scene())
        currentLevelID = levelLibrary->LevelByScene(*level->Scene());
}

}  // namespace game::app
