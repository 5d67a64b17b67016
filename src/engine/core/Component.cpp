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
    static const std::string none;
    return gameObject_ ? gameObject_->Name() : none;
}

void Component::SetEnabled(bool enabled) {
    // A component whose Inject failed lacks its services and stays disabled.
    if (enabled == enabled_ || isTransform_ || injectFailed_) return;
    enabled_ = enabled;
    if (!world_ || IsDestroyed()) return;
    if (enabled) world_->EnableComponent(this);
    else world_->DisableComponent(this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ && !IsDestroyed() && gameObject_->ActiveInHierarchy();
}

std::string Component::TypeName() const {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status),
                                               std::free);
    std::string full = status == 0 && name ? name.get() : typeid(*this).name();
    auto pos = full.rfind("::");
    return pos == std::string::npos ? full : full.substr(pos + 2);
}

RoutineHandle Component::StartRoutine(Routine routine) {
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
