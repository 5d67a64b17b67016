/*
 * Tracks how far a component has come and which lifecycle calls are due, without making the calls
 * itself. The stage goes from New to Injected, then to Awake and Started, or to InjectFailed. True
 * means the step has been recorded and its call is due; false means there is nothing to do.
 */
#include "engine/core/ComponentLifecycle.h"

#include "engine/base/Exceptions.h"

namespace engine {

const char* ToString(LifecycleCall call) {
    switch (call) {
        case LifecycleCall::Awake: return "Awake";
        case LifecycleCall::OnEnable: return "OnEnable";
        case LifecycleCall::Start: return "Start";
        case LifecycleCall::Update: return "Update";
        case LifecycleCall::LateUpdate: return "LateUpdate";
        case LifecycleCall::OnDisable: return "OnDisable";
        case LifecycleCall::OnDestroy: return "OnDestroy";
    }
    return "?";
}

bool ComponentLifecycle::SetEnabled(bool enabled) {
    if (enabled == enabled_ || partOfObject_ || InjectFailed()) return false;
    enabled_ = enabled;
    return true;
}

bool ComponentLifecycle::BeginInject() {
    if (stage_ != Stage::New) return false;
    // Recorded up front, so a second BeginInject returns false and FailInject finds the stage it
    // requires.
    stage_ = Stage::Injected;
    return true;
}

void ComponentLifecycle::FailInject() {
    if (stage_ != Stage::Injected) throw InvalidOperationException("An Inject can only fail while it runs");
    stage_ = Stage::InjectFailed;
    enabled_ = false;
}

bool ComponentLifecycle::MarkAwake() {
    // Tested before the throw, so a repeated call is harmless.
    if (IsAwake()) return false;
    if (stage_ != Stage::Injected) throw InvalidOperationException("Awake needs a component whose Inject succeeded");
    stage_ = Stage::Awake;
    return true;
}

bool ComponentLifecycle::Enable() {
    if (!IsAwake()) throw InvalidOperationException("OnEnable needs an awake component");
    // onEnableRan_ makes Enable and Disable alternate, so OnEnable is not due twice without a
    // Disable between.
    if (!enabled_ || onEnableRan_) return false;
    onEnableRan_ = true;
    return true;
}

bool ComponentLifecycle::Disable() {
    if (!onEnableRan_) return false;
    onEnableRan_ = false;
    return true;
}

bool ComponentLifecycle::MarkStarted() {
    // A component disabled before its start waits until it is enabled; a later disable and enable
    // does not start it again.
    if (IsStarted() || !onEnableRan_) return false;
    stage_ = Stage::Started;
    return true;
}

}  // namespace engine
