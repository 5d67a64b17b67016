#pragma once
// The world owns everything of one run of the game: time, scenes and their
// objects, the service container, routines and the frame systems (tweens,
// assets, presenter...). Tick() runs one frame in the order of FramePhase.h.
//
// One world exists at a time; the static facades (Time, Random, Screen...)
// read the current one, and keep what they need per run in it (WorldState.h).
// A new world also resets what process-wide state is left (StaticState), so
// worlds can be made one after another in one test process.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentLifecycle.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/TimeState.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;
class Container;
class GameObject;
class Scene;
class SceneList;
class SceneManager;

class World {
public:
    struct Options {
        double fixedDeltaTime = 1.0 / 60.0;  // the delta of Tick() without an argument
        bool resetStaticState = true;
        uint32_t randomSeed = 5489u;  // Random's first seed; players pass Random::EntropySeed()
    };

    World();
    explicit World(Options options);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    // --- frames -----------------------------------------------------------
    // One frame with the fixed delta (headless) or a measured real delta.
    void Tick();
    void Tick(double realDeltaSeconds);
    // Frames with the fixed delta until `seconds` have passed; throws
    // ArgumentOutOfRangeException for NaN or a count no run could step.
    void RunFor(double seconds);
    // Frames until `condition` holds (checked before each frame); false when
    // `maxFrames` ran out first.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 10000);
    double FixedDeltaTime() const { return options_.fixedDeltaTime; }
    // The phase running now (Present between frames).
    FramePhase CurrentPhase() const { return phase_; }

    // --- services -----------------------------------------------------------
    TimeState& GetTimeState() { return time_; }
    RandomGenerator& GetRandom() { return random_; }
    // The scene loader lives in a higher folder (engine/scene) and is a frame
    // system of the world; callers include engine/scene/SceneManager.h.
    template <typename Manager = SceneManager>
    Manager& Scenes() { return System<Manager>(); }
    // The scenes themselves: loaded, active and persistent.
    SceneList& GetSceneList() { return *sceneList_; }
    Container& GetContainer() { return *container_; }

    // A system of the world, created on first use and kept for the world's life.
    // T is constructed from (World&) and joins phases with RunInPhase.
    template <typename T>
    T& System();
    void RunInPhase(FramePhase phase, IFrameSystem* system);
    void RemoveFromPhases(IFrameSystem* system);

    // --- focus ------------------------------------------------------------------
    bool HasFocus() const { return focus_; }
    void SetFocus(bool focus);  // raises FocusChanged when it changes
    Event<bool> FocusChanged;

    // --- objects ------------------------------------------------------------------
    // A new active object in `scene` (the active scene when null).
    GameObject* CreateGameObject(std::string name = "GameObject", Scene* scene = nullptr);
    // The object survives scene changes (moves to the persistent scene).
    void DontDestroyOnLoad(GameObject* object);
    // Destruction at the end of the frame.
    void Destroy(Object* object);
    // Destroys at once, running OnDisable and OnDestroy (scene unload, world shutdown).
    void DestroyImmediate(Object* object);
    std::vector<GameObject*> AllGameObjects() const;

    // While a batch is open, new objects and components get no lifecycle calls;
    // Commit then runs, for everything created in the batch: installers, the
    // container's eager services, Inject, then Awake and OnEnable in execution
    // order. Abort destroys everything created in the batch without any calls.
    class ActivationBatch {
    public:
        explicit ActivationBatch(World& world);
        ~ActivationBatch();  // aborts when neither committed nor aborted
        void Commit();
        void Abort();

    private:
        World& world_;
        bool open_ = true;
    };

    // --- routines ---------------------------------------------------------------
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(Component* owner);
    size_t RunningRoutineCount() const;

    // Name for log lines: "ObjectName/ComponentType".
    static std::string Describe(const Component* c);

    // --- what the object model tells the world ---------------------------------
    // GameObject, Component and Transform report their changes here and the
    // world runs the lifecycle steps they lead to; only they can make the key.
    class HookKey {
        friend class GameObject;
        friend class Component;
        friend class Transform;
        HookKey() = default;
    };
    void RegisterComponent(Component* c, HookKey);
    // An object (and its subtree) turned active or inactive in the hierarchy.
    void Activate(GameObject* object, HookKey);
    void Deactivate(GameObject* object, HookKey);
    // A component's enabled flag changed.
    void EnableComponent(Component* c, HookKey) { EnableComponent(c); }
    void DisableComponent(Component* c, HookKey) { DisableComponent(c); }
    // The object and its subtree now belong to `scene` (re-parented into it).
    void MoveToScene(GameObject* object, Scene* scene, HookKey) { MoveToScene(object, scene); }

private:
    void RunPhase(FramePhase phase);
    void StartPending();
    void RunUpdate(bool late);
    void RunRoutines();
    void EndOfFrame();

    void Activate(GameObject* object);
    void Deactivate(GameObject* object);
    void MoveToScene(GameObject* object, Scene* scene);
    void InjectOnce(Component* c);
    void AwakeAndEnable(Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* c);
    // Removes a destroyed component from its object; it stays allocated until the end of the frame.
    void Bury(Component* c);
    // Makes the call, logging what it throws; false when it threw.
    bool Call(Component* c, LifecycleCall call);
    void CompactRoutines();
    void CompactComponents();

    Options options_;
    TimeState time_;
    RandomGenerator random_;
    FramePhase phase_ = FramePhase::Present;
    bool focus_ = true;

    std::unique_ptr<Container> container_;
    std::unique_ptr<SceneList> sceneList_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // sorted by (execution order, instance id)
    bool componentsDirty_ = false;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> pendingDestroy_;

    // Destroyed objects stay allocated until the end of the frame, so that
    // pointers taken earlier in the frame never dangle.
    std::vector<std::shared_ptr<Object>> graveyard_;

    // Activation batches
    bool batchOpen_ = false;
    std::vector<GameObject*> batchObjects_;
    std::vector<Component*> batchComponents_;
    void DestroySilently(GameObject* object);
    void RemoveFromObjects(GameObject* object);

    struct RoutineEntry {
        uint64_t id;
        Component* owner;
        Routine routine;
        uint64_t lastFrame;
        bool stopped = false;
        bool running = false;
    };
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    uint64_t nextRoutineId_ = 1;

    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> systems_;  // creation order
    std::vector<IFrameSystem*> phaseSystems_[FramePhaseCount];
};

template <typename T>
T& World::System() {
    for (auto& [type, ptr] : systems_)
        if (type == std::type_index(typeid(T))) return *static_cast<T*>(ptr.get());
    auto created = std::make_shared<T>(*this);
    T& ref = *created;
    systems_.emplace_back(std::type_index(typeid(T)), std::move(created));
    return ref;
}

}  // namespace engine
