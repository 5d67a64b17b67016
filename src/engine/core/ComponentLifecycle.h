#pragma once
// Where one component is in its life, and the only place that changes it.
// The World moves a component on through these steps, in this order:
//   BeginInject (FailInject) -> MarkAwake -> Enable <-> Disable, MarkStarted after an Enable
// Each step answers whether it applies now: false when it is done already or
// not due (a disabled component is not enabled, Start runs once), so the
// world's rules read "if the step applies, make the call". A step asked for
// before the one it needs throws InvalidOperationException: that is a fault of
// the world, not of a game. Destruction belongs to Object (game objects have
// it too).
namespace engine {

// The component methods the World calls; ToString gives their names for log lines.
enum class LifecycleCall { Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy };
const char* ToString(LifecycleCall call);

class ComponentLifecycle {
public:
    // A Transform belongs to its object: it takes no lifecycle steps and cannot be switched off.
    void MarkPartOfObject() { partOfObject_ = true; }
    bool IsPartOfObject() const { return partOfObject_; }

    // The enabled flag (SetEnabled). False when it does not change: the same
    // value, a part of its object, or a component whose Inject failed.
    bool Enabled() const { return enabled_; }
    bool SetEnabled(bool enabled);

    // Services, once. FailInject leaves the component without them: it stays
    // disabled and takes no later step.
    bool BeginInject();
    void FailInject();
    bool InjectFailed() const { return stage_ == Stage::InjectFailed; }

    // Awake, once, after its services.
    bool MarkAwake();
    bool IsAwake() const { return stage_ >= Stage::Awake; }

    // OnEnable and OnDisable come in pairs: Enable applies to an awake,
    // enabled component whose OnEnable has not run since its last OnDisable.
    bool Enable();
    bool Disable();
    bool OnEnableRan() const { return onEnableRan_; }

    // Start, once, while its OnEnable has run.
    bool MarkStarted();
    bool IsStarted() const { return stage_ == Stage::Started; }
    // Started and enabled: it takes Update and LateUpdate.
    bool Updates() const { return IsStarted() && onEnableRan_; }

private:
    enum class Stage { New, Injected, InjectFailed, Awake, Started };

    Stage stage_ = Stage::New;
    bool enabled_ = true;
    bool onEnableRan_ = false;
    bool partOfObject_ = false;
};

}  // namespace engine
