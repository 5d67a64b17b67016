/*
 * Drives each frame and decides when every component is injected, awakened, enabled, started,
 * updated and destroyed. Tick advances the clock and then walks the phases in order; in each phase
 * the world does its own work first and then calls the registered systems. A new component goes
 * from RegisterComponent to AwakeAndEnable, or waits in an open ActivationBatch until Commit, and
 * then in pendingStart_ for the Start phase. Destroy only queues an object, and EndOfFrame runs
 * the real teardown. Destroyed objects move to graveyard_, so raw pointers held in snapshots and
 * batch lists stay valid until EndOfFrame empties it.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneList.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/IInstaller.h"

namespace engine {

namespace {
// Set by the constructor and cleared as the last step of the destructor; non-null means that a
// second world is refused.
World* current = nullptr;

// The instance id breaks ties, so components of equal order run by ascending id. With (order, id)
// pairs (0, 9), (-5, 20) and (0, 7), the sequence is 20, 7, 9.
bool ExecutionLess(const Component* a, const Component* b) {
    if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
    return a->InstanceId() < b->InstanceId();
}

// The subtree of `root` in pre-order, skipping inactive branches below the root.
void CollectActive(GameObject* root, std::vector<GameObject*>& out) {
    // The root is taken without a look at its own active flag; only the children are filtered.
    // Callers that need an active root must check that themselves.
    out.push_back(root);
    for (GameObject* child : root->ChildObjects())
        if (child->ActiveSelf() && !child->IsDestroyed()) CollectActive(child, out);
}

// Includes inactive branches. Parents always precede their descendants in the result, which
// DestroyNow relies on when it walks the list backwards.
void CollectAll(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (GameObject* child : root->ChildObjects()) CollectAll(child, out);
}
}  // namespace

World::World() : World(Options{}) {}

World::World(Options options) : options_(options), random_(options.randomSeed) {
    // This must come before `current` is assigned: a constructor that throws here runs no
    // destructor, so the existing world stays registered.
    if (current) throw InvalidOperationException("Only one World can exist at a time");
    if (options_.resetStaticState) StaticState::ResetAll();
    current = this;
    container_ = std::make_unique<Container>();
    sceneList_ = std::make_unique<SceneList>(*this);
}

World::~World() {
    // Objects first (their OnDestroy may still use services and systems), then
    // the services (which may still kill their tweens or give assets back),
    // then the systems in reverse order of creation.
    sceneList_->UnloadAll();
    // Iterates over a copy because DestroyImmediate erases from objects_ through
    // RemoveFromObjects. Only roots are asked for, since DestroyNow takes the whole subtree along.
    for (auto& o : std::vector<std::shared_ptr<GameObject>>(objects_))
        if (!o->IsDestroyed() && !o->ParentObject()) DestroyImmediate(o.get());
    CompactRoutines();
    routines_.clear();
    container_.reset();
    // These lists hold raw pointers to the systems, so they are emptied before the systems
    // themselves are released.
    for (auto& list : phaseSystems_) list.clear();
    // A system's destructor may ask for another system; one made now goes last.
    auto systems = std::move(systems_);
    // From here System<T>() called by a destructor appends to this emptied list and leaves the one
    // being popped untouched.
    systems_.clear();
    while (!systems.empty()) systems.pop_back();
    systems_.clear();
    pendingStart_.clear();
    pendingDestroy_.clear();
    components_.clear();
    graveyard_.clear();
    objects_.clear();
    sceneList_.reset();
    // Cleared last, so that destructors running in the steps above can still reach this world
    // through Current().
    current = nullptr;
}

World* World::Current() { return current; }

// --- frames ------------------------------------------------------------------

void World::Tick() { Tick(options_.fixedDeltaTime); }

void World::Tick(double realDeltaSeconds) {
    // Written as a negation so that NaN, which fails every comparison, becomes 0 together with
    // negative values.
    if (!(realDeltaSeconds >= 0.0)) realDeltaSeconds = 0.0;
    // A long stall is cut to maximumDeltaTime before anything is added up, so unscaledTime loses
    // the excess as well and does not follow the wall clock.
    realDeltaSeconds = std::min(realDeltaSeconds, time_.maximumDeltaTime);
    ++time_.frameCount;

    phase_ = FramePhase::Time;
    time_.unscaledDeltaTime = realDeltaSeconds;
    // Only the scaled pair follows timeScale: with a real delta of 0.02 and a scale of 0.5, time
    // grows by 0.01 and unscaledTime by 0.02.
    time_.deltaTime = realDeltaSeconds * time_.timeScale;
    time_.unscaledTime += realDeltaSeconds;
    time_.time += time_.deltaTime;
    RunPhase(FramePhase::Time);

    // The Time phase has already run above with the clock up to date. The others follow in the
    // numeric order of the enum, so reordering its values reorders the frame.
    for (int p = static_cast<int>(FramePhase::SceneLoading); p < FramePhaseCount; ++p)
        RunPhase(static_cast<FramePhase>(p));
}

void World::RunFor(double seconds) {
    // A frame count beyond what a run could ever step is a caller's mistake, not a wait.
    constexpr double maxFrames = 1e12;
    // The small subtraction absorbs rounding in the division: a quotient of 30.000000000000004
    // gives 30 frames, not 31, while 30.5 still rounds up to 31.
    const double frames = std::ceil(seconds / options_.fixedDeltaTime - 1e-9);
    // The negated comparison rejects NaN along with infinity and oversized counts, before the cast
    // to an integer below, which would be undefined for them.
    if (!(frames <= maxFrames))
        throw ArgumentOutOfRangeException("seconds", std::to_string(seconds), "RunFor needs a finite number of frames");
    // Zero or negative `seconds` runs no frame at all.
    for (uint64_t i = 0, n = frames > 0 ? static_cast<uint64_t>(frames) : 0; i < n; ++i) Tick();
}

bool World::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Tick();
    }
    // One more check after the last frame, so a condition that this frame made true still counts.
    // With maxFrames at 0 the condition is tested once and no frame runs.
    return condition();
}

// The world's own work comes before the systems of the same phase, so a system in Update sees the
// results of the components' Update.
void World::RunPhase(FramePhase phase) {
    phase_ = phase;
    switch (phase) {
        case FramePhase::Start: StartPending(); break;
        case FramePhase::Update: RunUpdate(false); break;
        case FramePhase::Routines: RunRoutines(); break;
        case FramePhase::LateUpdate: RunUpdate(true); break;
        default: break;
    }
    // A copy, because OnFrame may call RunInPhase or RemoveFromPhases. Such changes take effect
    // the next time the phase runs.
    auto systems = phaseSystems_[static_cast<int>(phase)];
    for (IFrameSystem* system : systems) {
        // Caught per system, so that one failure does not keep the remaining systems from their
        // turn.
        try {
            system->OnFrame(phase);
        } catch (const std::exception& e) {
            Log::Error("World", "A frame system threw in phase {}: {}", ToString(phase), e.what());
        }
    }
    // Runs after the systems of this phase, so whatever they pass to Destroy is still torn down in
    // the same frame.
    if (phase == FramePhase::EndOfFrame) EndOfFrame();
    if (phase == FramePhase::Present) phase_ = FramePhase::Present;
}

void World::RunInPhase(FramePhase phase, IFrameSystem* system) {
    auto& list = phaseSystems_[static_cast<int>(phase)];
    // Registering twice for one phase has no further effect. Within a phase, systems run in the
    // order in which they first joined.
    if (std::find(list.begin(), list.end(), system) == list.end()) list.push_back(system);
}

void World::RemoveFromPhases(IFrameSystem* system) {
    for (auto& list : phaseSystems_) list.erase(std::remove(list.begin(), list.end(), system), list.end());
}

// --- focus ------------------------------------------------------------------

void World::SetFocus(bool focus) {
    if (focus == focus_) return;
    // Stored before the event is raised, so handlers that read HasFocus() get the new value.
    focus_ = focus;
    FocusChanged.Raise(focus);
}

// --- lifecycle ------------------------------------------------------------------

std::string World::Describe(const Component* c) {
    if (!c) return "<none>";
    std::string object = c->GetGameObject() ? c->GetGameObject()->Name() : "<detached>";
    return object + "/" + c->TypeName();
}

// Exceptions end here so that the loops over components carry on. Callers update the lifecycle
// state before they call, so an Awake or Start that throws counts as done and is not retried.
bool World::Call(Component* c, LifecycleCall call) {
    try {
        c->Run(call, {});
        return true;
    } catch (const std::exception& e) {
        Log::Error("World", "{} of {} threw: {}", ToString(call), Describe(c), e.what());
    } catch (...) {
        Log::Error("World", "{} of {} threw an unknown exception", ToString(call), Describe(c));
    }
    return false;
}

void World::StartPending() {
    // The list is taken out first, because a Start may enable other components and so append to
    // pendingStart_. Those wait for the next Start phase.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (!c || c->IsDestroyPending() || !c->IsActiveAndEnabled()) continue;  // re-queued when enabled again
        // A component disabled and enabled again before this phase is queued twice; the result of
        // MarkStarted decides whether Start is still due.
        if (c->Lifecycle({}).MarkStarted()) Call(c, LifecycleCall::Start);
    }
}

void World::RunUpdate(bool late) {
    // Update may create components, which inserts into components_ and would invalidate a direct
    // iteration. New ones are not part of this pass; destroyed ones remain readable because
    // graveyard_ still holds them.
    std::vector<Component*> snapshot = components_;
    for (Component* c : snapshot) {
        // Tested right before each call, since an earlier component in the same pass may have
        // destroyed or disabled this one.
        if (c->IsDestroyed() || !c->Lifecycle().Updates() || !c->IsActiveAndEnabled()) continue;
        Call(c, late ? LifecycleCall::LateUpdate : LifecycleCall::Update);
    }
}

void World::RegisterComponent(Component* c, HookKey) {
    // Components that are part of their object, such as the Transform, stay out of the update list
    // and get no Awake, Start or Update.
    if (c->Lifecycle().IsPartOfObject()) return;
    // Inserting at the upper bound keeps components_ sorted at all times, so RunUpdate needs no
    // sort of its own.
    auto pos = std::upper_bound(components_.begin(), components_.end(), c, ExecutionLess);
    components_.insert(pos, c);
    if (GameObject* go = c->GetGameObject(); go->IsDestroying()) {
        // Goes with its object, without lifecycle calls (at once when the object is gone already).
        c->BeginDestroy({});
        if (go->IsDestroyed()) {
            c->FinishDestroy({});
            componentsDirty_ = true;
        }
        return;
    }
    // No lifecycle step yet: Commit picks the component up from this list, or Abort destroys it.
    if (batchOpen_) {
        batchComponents_.push_back(c);
        return;
    }
    // On an inactive object nothing happens now; Activate brings the component to life once the
    // object turns active.
    if (c->GetGameObject()->ActiveInHierarchy()) AwakeAndEnable(c);
}

void World::InjectOnce(Component* c) {
    ComponentLifecycle& lifecycle = c->Lifecycle({});
    // Lets the injection happen once. Commit injects all components ahead of any Awake, so the
    // later pass through AwakeAndEnable stops here.
    if (!lifecycle.BeginInject()) return;
    try {
        c->Inject(*container_);
    } catch (const std::exception& e) {
        // Its services are missing: it gets no lifecycle call that could use them.
        lifecycle.FailInject();
        Log::Error("World", "Inject of {} failed, so it stays disabled: {}", Describe(c), e.what());
    }
}

// Runs the fixed sequence Inject, Awake, OnEnable. It can be called again for a component that is
// already awake, as on reactivation, and then only the enable step is left.
void World::AwakeAndEnable(Component* c) {
    if (c->IsDestroying() || c->Lifecycle().IsPartOfObject()) return;
    InjectOnce(c);
    if (c->Lifecycle().InjectFailed()) return;
    if (c->Lifecycle({}).MarkAwake()) Call(c, LifecycleCall::Awake);
    // EnableComponent checks the state afresh, because Awake may have destroyed the component or
    // deactivated its object.
    EnableComponent(c);
}

void World::EnableComponent(Component* c) {
    if (batchOpen_ || c->IsDestroying() || !c->GetGameObject()->ActiveInHierarchy()) return;
    if (!c->Lifecycle().IsAwake()) {
        AwakeAndEnable(c);  // comes back here once awake
        return;
    }
    // A refused change ends here, so OnEnable and the queueing for Start happen only on a real
    // transition.
    if (!c->Lifecycle({}).Enable()) return;
    Call(c, LifecycleCall::OnEnable);
    // Queued after OnEnable, so Start always comes later. A component that has already started is
    // not queued again when it is re-enabled.
    if (!c->Lifecycle().IsStarted()) pendingStart_.emplace_back(c);
}

void World::DisableComponent(Component* c) {
    if (!c->Lifecycle({}).Disable()) return;
    // Routines stop before OnDisable runs. Enabling the component again does not resume them, as
    // they are marked stopped for good.
    StopRoutines(c);
    Call(c, LifecycleCall::OnDisable);
}

void World::Activate(GameObject* object, HookKey) { Activate(object); }
void World::Deactivate(GameObject* object, HookKey) { Deactivate(object); }

void World::Activate(GameObject* object) {
    // While a batch is open the activation is dropped; Commit checks ActiveInHierarchy for each
    // component of the batch instead.
    if (batchOpen_) return;
    std::vector<GameObject*> objects;
    CollectActive(object, objects);
    for (GameObject* go : objects) {
        auto components = go->Components();  // may grow while we call into it
        for (auto& c : components) {
            // An earlier component's Awake or OnEnable may have deactivated the object again.
            if (!go->ActiveInHierarchy()) break;
            AwakeAndEnable(c.get());
        }
    }
}

void World::Deactivate(GameObject* object) {
    std::vector<GameObject*> objects;
    CollectActive(object, objects);
    for (GameObject* go : objects) {
        auto components = go->Components();
        for (auto& c : components) DisableComponent(c.get());
    }
}

// --- objects ------------------------------------------------------------------

GameObject* World::CreateGameObject(std::string name, Scene* scene) {
    if (!scene) scene = sceneList_->GetActiveScene();
    auto object = std::shared_ptr<GameObject>(new GameObject({}, this, scene, std::move(name)));
    GameObject* raw = object.get();
    // The world holds the owning pointer from here on; the raw pointer returned to the caller
    // carries no ownership.
    objects_.push_back(std::move(object));
    raw->AddComponentInstance(std::make_shared<Transform>(), 0);
    if (batchOpen_) batchObjects_.push_back(raw);
    return raw;
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The root is moved, not just the object given, so a whole hierarchy stays together in one
    // scene.
    MoveToScene(object->GetTransform()->Root()->GetGameObject(), sceneList_->PersistentScene());
}

void World::MoveToScene(GameObject* object, Scene* scene) {
    std::vector<GameObject*> all;
    CollectAll(object, all);
    for (GameObject* go : all) go->SetScene(scene, {});
}

std::vector<GameObject*> World::AllGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_)
        if (!o->IsDestroyed()) out.push_back(o.get());
    return out;
}

void World::Destroy(Object* object) {
    // Repeated requests for the same object are dropped here, so it is queued once.
    if (!object || object->IsDestroyPending()) return;
    if (auto* c = dynamic_cast<Component*>(object); c && c->Lifecycle().IsPartOfObject()) {
        Log::Error("World", "A Transform cannot be destroyed; destroy its GameObject instead");
        return;
    }
    object->MarkDestroyPending({});
    // Held as a Ref, because the object may be gone before the end of the frame, for instance
    // through DestroyImmediate; EndOfFrame then skips it.
    pendingDestroy_.emplace_back(object);
}

void World::DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(object)) DestroyComponentNow(c);
}

void World::RemoveFromObjects(GameObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == object; });
    if (it != objects_.end()) {
        // Ownership passes to graveyard_ rather than ending here, so callers up the stack may
        // still hold the raw pointer during this frame.
        graveyard_.push_back(std::move(*it));
        objects_.erase(it);
    }
}

void World::Bury(Component* c) {
    if (auto owned = c->GetGameObject()->DetachComponent(c, {})) graveyard_.push_back(std::move(owned));
    componentsDirty_ = true;  // so the frame's lists drop it before it is freed
}

void World::DestroyNow(GameObject* object) {
    // Also when asked again from its own OnDestroy.
    if (!object->BeginDestroy({})) return;
    std::vector<GameObject*> all;
    CollectAll(object, all);
    // From here the subtree takes no new routines, lifecycle calls or parents.
    for (GameObject* go : all) {
        // The subtree is marked as a whole before any user code runs. For the root this repeats
        // the call above, and the result is ignored.
        go->BeginDestroy({});
        for (auto& c : go->Components()) c->BeginDestroy({});
    }
    // All OnDisable calls of the subtree come before the first OnDestroy. An inactive object skips
    // this step.
    if (object->ActiveInHierarchy()) Deactivate(object);
    // Children before parents, as their OnDestroy may still look at the parent.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        // For A with child B and grandchild C, `all` is A, B, C, so OnDestroy runs for C, then B,
        // then A.
        GameObject* go = *it;
        auto components = go->Components();
        for (auto& c : components) {
            // Deactivate may have been skipped, and DisableComponent stops routines only on a real
            // change, so they are stopped here in any case.
            StopRoutines(c.get());
            const ComponentLifecycle& lifecycle = c->Lifecycle();
            // A component that never ran Awake gets no OnDestroy either, so the two calls stay
            // paired.
            if (lifecycle.IsAwake() && !lifecycle.IsPartOfObject() && !c->IsDestroyed())
                Call(c.get(), LifecycleCall::OnDestroy);
            c->FinishDestroy({});
        }
    }
    // Components added during OnDestroy go too.
    for (GameObject* go : all)
        for (auto& c : go->Components()) c->FinishDestroy({});
    // Done after the OnDestroy calls, which can thus still see the parent. Only the top object is
    // detached; links inside the subtree go down with it.
    object->GetTransform()->DetachFromParent({});
    for (GameObject* go : all) {
        go->FinishDestroy({});
        RemoveFromObjects(go);
    }
    componentsDirty_ = true;
}

void World::DestroyComponentNow(Component* c) {
    if (c->Lifecycle().IsPartOfObject() || !c->BeginDestroy({})) return;
    DisableComponent(c);
    // Needed even after DisableComponent, which returns early for a component that was not
    // enabled.
    StopRoutines(c);
    if (c->Lifecycle().IsAwake()) Call(c, LifecycleCall::OnDestroy);
    c->FinishDestroy({});
    Bury(c);
}

void World::DestroySilently(GameObject* object) {
    // Abort walks a flat list of objects, so a child may already have gone with its parent when
    // its own turn comes.
    if (object->IsDestroyed()) return;
    std::vector<GameObject*> all;
    CollectAll(object, all);
    for (GameObject* go : all)
        for (auto& c : go->Components()) c->FinishDestroy({});
    object->GetTransform()->DetachFromParent({});
    for (GameObject* go : all) {
        go->FinishDestroy({});
        RemoveFromObjects(go);
    }
    componentsDirty_ = true;
}

void World::CompactComponents() {
    // The flag spares a scan of every component in frames where nothing was destroyed.
    if (!componentsDirty_) return;
    componentsDirty_ = false;
    components_.erase(std::remove_if(components_.begin(), components_.end(), [](Component* c) { return c->IsDestroyed(); }),
                      components_.end());
}

void World::EndOfFrame() {
    // Destruction may ask for more destruction (OnDestroy destroying others); settle it in this frame.
    for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
        // Moved out because OnDestroy may call Destroy and append to pendingDestroy_ during the
        // loop; those requests form the next round.
        auto pending = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& ref : pending) {
            Object* o = ref.Get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
        }
    }
    CompactRoutines();
    // Must run before graveyard_ is cleared: components_ holds raw pointers, and the filter reads
    // IsDestroyed through them.
    CompactComponents();
    // A destroyed component kept alive elsewhere forgets the object it was taken from.
    for (auto& o : graveyard_)
        if (auto* c = dynamic_cast<Component*>(o.get())) c->ForgetGameObject(PassKey<World>{});
    graveyard_.clear();
}

// --- activation batches ----------------------------------------------------------

World::ActivationBatch::ActivationBatch(World& world) : world_(world) {
    if (world.batchOpen_) throw InvalidOperationException("Activation batches do not nest");
    // While this is set, RegisterComponent only collects, and Activate and EnableComponent return
    // at once.
    world.batchOpen_ = true;
    world.batchObjects_.clear();
    world.batchComponents_.clear();
}

World::ActivationBatch::~ActivationBatch() {
    if (open_) Abort();
}

void World::ActivationBatch::Commit() {
    if (!open_) return;
    World& w = world_;
    // A sorted copy, since an installer may add components to batchComponents_ while this loop
    // runs. Those are not asked to install, but they join the inject and awake passes below.
    auto sorted = w.batchComponents_;
    std::stable_sort(sorted.begin(), sorted.end(), ExecutionLess);

    // 1. installers fill the container, 2. eager services come to life,
    // 3. every component gets its services, 4. Awake and OnEnable. When 1 or 2
    // fails the services are incomplete: the batch goes as if aborted and the
    // error goes to the caller (a scene load fails with it).
    std::string failure;
    for (Component* c : sorted) {
        auto* installer = dynamic_cast<IInstaller*>(c);
        if (c->IsDestroyed() || !installer) continue;
        try {
            installer->InstallBindings(*w.container_);
        } catch (const std::exception& e) {
            failure = "InstallBindings of " + Describe(c) + " failed: " + e.what();
            break;
        }
    }
    if (failure.empty()) {
        try {
            w.container_->Start();
        } catch (const std::exception& e) {
            failure = std::string("Starting the container failed: ") + e.what();
        }
    }
    if (!failure.empty()) {
        // Abort comes before the throw, so the caller gets the error with the batch already closed
        // and its objects destroyed.
        Abort();
        throw InvalidOperationException(failure);
    }

    open_ = false;
    // Must be cleared before the passes below, as EnableComponent does nothing while a batch is
    // open. Objects created in an Awake are therefore handled at once, outside the batch.
    w.batchOpen_ = false;
    auto components = std::move(w.batchComponents_);
    w.batchComponents_.clear();
    w.batchObjects_.clear();
    std::stable_sort(components.begin(), components.end(), ExecutionLess);
    // A separate pass over everything, inactive objects included, so that an Awake can reach
    // another component of the batch that already has its services.
    for (Component* c : components)
        if (!c->IsDestroyed()) w.InjectOnce(c);
    // Both conditions are read per component, because an earlier Awake may have destroyed or
    // deactivated a later one.
    for (Component* c : components)
        if (!c->IsDestroyed() && c->GetGameObject()->ActiveInHierarchy()) w.AwakeAndEnable(c);
}

void World::ActivationBatch::Abort() {
    if (!open_) return;
    // Closed first, so the destructor or a second Abort finds nothing to do.
    open_ = false;
    World& w = world_;
    w.batchOpen_ = false;
    auto objects = std::move(w.batchObjects_);
    auto components = std::move(w.batchComponents_);
    w.batchObjects_.clear();
    w.batchComponents_.clear();
    for (Component* c : components) {
        if (c->IsDestroyed()) continue;
        GameObject* go = c->GetGameObject();
        bool objectInBatch = std::find(objects.begin(), objects.end(), go) != objects.end();
        // Components on objects of the batch go with those objects below. Only those added to an
        // object that existed before the batch are removed one by one.
        if (objectInBatch) continue;
        c->FinishDestroy({});
        w.Bury(c);
    }
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) w.DestroySilently(*it);
    w.CompactComponents();
}

// --- routines ------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    if (!owner || !routine.Valid()) return {};
    if (!owner->IsActiveAndEnabled() || owner->IsDestroyPending()) {
        Log::Warning("World", "Routine not started: {} is inactive or disabled", Describe(owner));
        return {};
    }
    // lastFrame starts at the current frame: a routine started in Update of frame 10 is skipped by
    // the Routines phase of frame 10 and resumes in frame 11 at the earliest.
    auto entry = std::make_unique<RoutineEntry>(RoutineEntry{nextRoutineId_++, owner, std::move(routine), time_.frameCount});
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    RoutineClock clock{time_.frameCount, time_.time, time_.unscaledTime};
    // The first step runs right here and may start or stop routines. The entry has its own
    // allocation, so `raw` survives growth of routines_, and the flag keeps CompactRoutines from
    // freeing it meanwhile.
    raw->running = true;
    bool alive = false;
    try {
        alive = raw->routine.Advance(&clock);
    } catch (const std::exception& e) {
        Log::Error("World", "A routine of {} threw: {}", Describe(owner), e.what());
    }
    raw->running = false;
    if (!alive) raw->stopped = true;
    return {raw->id};
}

void World::StopRoutine(RoutineHandle handle) {
    // Only marks the entry, so stopping is possible from inside a routine; CompactRoutines removes
    // it later.
    for (auto& e : routines_)
        if (e->id == handle.id) e->stopped = true;
}

void World::StopRoutines(Component* owner) {
    for (auto& e : routines_)
        if (e->owner == owner) e->stopped = true;
}

size_t World::RunningRoutineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return !e->stopped; }));
}

void World::RunRoutines() {
    RoutineClock clock{time_.frameCount, time_.time, time_.unscaledTime};
    // Routines started during the loop are appended beyond this count and not visited. Access goes
    // by index because appending may reallocate the vector.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->stopped || e->running || e->lastFrame >= clock.frame) continue;
        bool alive = false;
        e->running = true;
        try {
            // Inside the try block, so a wait check that throws ends the routine just as a
            // throwing step does.
            if (!e->routine.IsWaitOver(clock)) {
                e->running = false;
                continue;
            }
            e->lastFrame = clock.frame;
            alive = e->routine.Advance(&clock);
        } catch (const std::exception& ex) {
            Log::Error("World", "A routine of {} threw: {}", Describe(e->owner), ex.what());
        }
        e->running = false;
        if (!alive) e->stopped = true;
    }
    CompactRoutines();
}

void World::CompactRoutines() {
    std::vector<std::unique_ptr<RoutineEntry>> finished;
    // Survivors keep their start order, which is also the order they are resumed in. An entry that
    // is stopped but still running stays until a later pass.
    auto keep = std::stable_partition(routines_.begin(), routines_.end(),
                                      [](auto& e) { return !(e->stopped && !e->running); });
    for (auto it = keep; it != routines_.end(); ++it) finished.push_back(std::move(*it));
    routines_.erase(keep, routines_.end());
    finished.clear();  // coroutine frames end here, after the list is consistent again
}

}  // namespace engine
