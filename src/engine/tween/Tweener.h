#pragma once
// Base of every tween: value tweens, punches and sequences. The tween manager
// owns the tweens it drives; a sequence owns the tweens placed in it; callers
// keep a TweenHandle. Settings are meant to be made right after creation, in
// the same frame.
//
// Timing, at fixed frame steps: a tween advances by each frame's delta in the
// frame's tween phase, starting in the frame it was created in (when created
// before that phase, e.g. in Update or a routine; a tween created later in the
// frame, or by a tween callback, starts in the next frame). So a 1 s tween at
// 60 fps completes in its 60th update, with exactly the end value, and its
// OnComplete runs in that frame. The delay counts before the start; start
// values are read when the tween starts (after its delay). Loops restart from
// the start value read once, at the first start.
//
// A tween with a target (an engine Object) stops silently once the target is
// destroyed: no more setter calls and no OnComplete.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"

namespace engine {

class Object;
class Sequence;
class TweenManager;

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every second loop plays backwards (value tweens only)
};

class Tweener : public std::enable_shared_from_this<Tweener> {
public:
    // Times closer than this count as equal, so accumulated frame deltas land on their marks.
    static constexpr double TimeEpsilon = 1e-5;

    virtual ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // --- settings ------------------------------------------------------------
    // Sequences play their time linearly and ignore the ease.
    void SetEase(Ease ease);
    void SetEase(EaseCurve curve);
    void SetDelay(float seconds);
    // `loops` plays in all; a negative count loops endlessly. Endless loops inside
    // a sequence play once.
    void SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: advance on real time, unaffected by the time scale. Inside a sequence
    // the sequence's clock applies.
    void SetUpdate(bool realTime);
    void SetTarget(Object* target);
    void OnStart(std::function<void()> callback) { onStart_ = std::move(callback); }
    void OnUpdate(std::function<void()> callback) { onUpdate_ = std::move(callback); }
    // After each loop, the last one included.
    void OnStepComplete(std::function<void()> callback) { onStepComplete_ = std::move(callback); }
    void OnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

    // --- control -------------------------------------------------------------
    // Stops the tween where it is; with `complete`, first as Complete(). Harmless on
    // a finished tween. A tween inside a sequence just stops being played by it.
    void Kill(bool complete = false);
    // Jumps to the end (the end of the current loop for endless loops), runs the
    // sequence callbacks not yet passed and OnComplete, and ends the tween.
    // Ignored for a tween inside a sequence (the sequence drives it) and for a finished one.
    void Complete();
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    // --- state ---------------------------------------------------------------
    // Neither killed nor completed (inside a sequence: while the sequence is active).
    bool IsActive() const;
    bool IsPlaying() const { return IsActive() && !paused_; }
    bool IsComplete() const { return completed_ && !nested_; }
    bool IsNested() const { return nested_; }
    float Delay() const { return static_cast<float>(delay_); }
    // One loop, without the delay.
    float Duration() const { return static_cast<float>(duration_); }
    int Loops() const { return loops_; }
    bool IsRealTime() const { return realTime_; }
    // The target, or nullptr when none was set or it is gone.
    Object* Target() const { return target_.Get(); }
    // "Sequence on Star/Transform", for log lines.
    std::string Describe() const;

protected:
    explicit Tweener(double duration);

    // Reads the start values; called once, when the tween first starts.
    virtual void Startup() {}
    // Shows the state at time `local` (0..Duration) of loop number `loop`.
    virtual void Apply(double local, int64_t loop) = 0;
    // A loop boundary is being crossed: finish the current pass, then begin the next.
    virtual void FinishPass() {}
    virtual void BeginPass() {}
    // Back to the start values, for the restart of an enclosing sequence.
    virtual void Rewind() {}
    virtual bool SupportsYoyo() const { return true; }
    virtual const char* Kind() const { return "Tween"; }

    // Eased progress 0..1 at `local` in loop `loop` (Yoyo loops run backwards).
    float EasedAt(double local, int64_t loop) const;
    bool Dead() const { return killed_ || completed_; }
    // Sequences refuse changes once they have started or been placed in another.
    bool Locked() const { return startupDone_ || nested_; }

    double duration_;
    Ease ease_ = Ease::OutQuad;

private:
    friend class Sequence;
    friend class TweenManager;

    // Moves to `position` seconds since the tween was created (delay included).
    void GoTo(double position);
    void Advance(double delta);
    // Startup and OnStart on the first call; false when the tween died meanwhile.
    bool Begin();
    void CompleteNow();
    void Finish();
    // For the restart of an enclosing sequence: back to the start, ready to play again.
    void ResetForPass();
    // Had a target and it is gone.
    bool TargetLost() const { return hasTarget_ && !target_.Get(); }
    // After a callback: dead, or its target was destroyed by the callback (then killed, silently).
    bool Halted();
    // Delay plus all loops (endless: one loop).
    double FullLength() const;
    void MarkNested(const std::shared_ptr<Tweener>& parent);
    static void Invoke(const std::function<void()>& callback);

    EaseCurve curve_;
    double delay_ = 0.0;
    double position_ = 0.0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    int64_t loop_ = 0;
    bool realTime_ = false;
    bool paused_ = false;
    bool killed_ = false;
    bool completed_ = false;
    bool startupDone_ = false;
    bool started_ = false;
    bool nested_ = false;
    bool completing_ = false;  // inside CompleteNow: a callback asking to complete again is ignored
    bool hasTarget_ = false;
    Ref<Object> target_;
    std::weak_ptr<Tweener> parent_;
    std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_;
};

}  // namespace engine
