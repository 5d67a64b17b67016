/*
 * Ties a component to the object and world that AttachTo stores. Enabling and routine calls go out
 * to the world, which comes back through Run to reach the protected lifecycle methods. Without an
 * object or world, the calls here fall back to null, an empty name or doing nothing.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::GetTransform() const { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

const std::string& Component::Name() const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string none;
    return gameObject_ ? gameObject_->Name() : none;
}

void Component::SetEnabled(bool enabled) {
    // A component whose Inject failed lacks its services and stays disabled.
    if (!lifecycle_.SetEnabled(enabled)) return;
    // Without a world only the flag changes, and no lifecycle call is asked for.
    if (!world_ || IsDestroyed()) return;
    if (enabled) world_->EnableComponent(this, {});
    else world_->DisableComponent(this, {});
}

bool Component::IsActiveAndEnabled() const {
    return lifecycle_.Enabled() && gameObject_ && !IsDestroyed() && gameObject_->ActiveInHierarchy();
}

void Component::AttachTo(GameObject* owner, int executionOrder, PassKey<GameObject>) {
    gameObject_ = owner;
    world_ = owner->GetWorld();
    executionOrder_ = executionOrder;
    // From here on SetEnabled refuses to change a Transform.
    if (dynamic_cast<Transform*>(this)) lifecycle_.MarkPartOfObject();
}

void Component::Run(LifecycleCall call, PassKey<World>) {
    switch (call) {
        case LifecycleCall::Awake: Awake(); break;
        case LifecycleCall::OnEnable: OnEnable(); break;
        case LifecycleCall::Start: Start(); break;
        case LifecycleCall::Update: Update(); break;
        case LifecycleCall::LateUpdate: LateUpdate(); break;
        case LifecycleCall::OnDisable: OnDisable(); break;
        case LifecycleCall::OnDestroy: OnDestroy(); break;
    }
}

std::string Component::TypeName() const {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status),
                                               std::free);
    // Falls back to the raw type name when demangling fails.
    std::string full = status == 0 && name ? name.get() : typeid(*this).name();
    auto pos = full.rfind("::");
    // Keeps what follows the last "::", so "engine::Transform" becomes "Transform".
    return pos == std::string::npos ? full : full.substr(pos + 2);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // With no world the routine is dropped without running, and the handle is empty.
    if (!world_) return {};
    return world_->StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (world_) world_->StopRoutine(handle);
}

void Component::StopAllRoutines() {
    if (world_) world_->StopRoutines(this);
}

}  // namespace engine
