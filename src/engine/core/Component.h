#pragma once
// A component attached to a GameObject. Override the lifecycle methods you need;
// the World calls them in the frame order written down in FramePhase.h:
//   Inject (services, before Awake) -> Awake -> OnEnable   when the object first becomes active
//   Start                                                   before the first Update
//   Update, LateUpdate                                      every frame while active and enabled
//   OnDisable                                               when disabled or deactivated
//   OnDestroy                                               at the end of the frame of Destroy
// A type that must run before or after others of default order (0) declares
//   static constexpr int ExecutionOrder = -100;
#include <string>
#include <vector>

#include "engine/core/ComponentLifecycle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PassKey.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Container;
class World;

class Component : public Object {
public:
    ~Component() override;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return lifecycle_.Enabled(); }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    int ExecutionOrder() const { return executionOrder_; }
    // The C++ class name without namespaces, for log lines (the name in scene
    // files is TypeRegistry::DisplayName, one layer up).
    std::string TypeName() const;

    template <typename T>
    T* GetComponent() const;

    // Starts a routine owned by this component. It runs at once up to its first
    // wait, then resumes in the routine phase of later frames. It stops when the
    // component is disabled, deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Services from the container, before Awake. Components that need services override this.
    virtual void Inject(Container& container) {}

    // --- for the object model -------------------------------------------------
    // Its owner attaches it and, when the object goes, makes it forget the
    // object; the world moves it through its lifecycle and makes the calls.
    void AttachTo(GameObject* owner, int executionOrder, PassKey<GameObject>);
    void ForgetGameObject(PassKey<GameObject>) { gameObject_ = nullptr; }
    void ForgetGameObject(PassKey<World>) { gameObject_ = nullptr; }
    ComponentLifecycle& Lifecycle(PassKey<World>) { return lifecycle_; }
    const ComponentLifecycle& Lifecycle() const { return lifecycle_; }
    void Run(LifecycleCall call, PassKey<World>);

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    GameObject* gameObject_ = nullptr;
    World* world_ = nullptr;
    int executionOrder_ = 0;
    ComponentLifecycle lifecycle_;
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
