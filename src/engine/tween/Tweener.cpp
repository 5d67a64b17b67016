/*
 * Turns elapsed time into loop number, local time and callbacks, leaving the visible effect to the
 * virtual Startup, Apply and pass hooks. Advance adds a delta and calls GoTo, which starts the
 * tween through Begin, crosses loop boundaries one by one, applies the state and ends in Finish;
 * CompleteNow takes a shortcut to the same end. User code can kill the tween or destroy its target
 * at nearly any step, so Halted is asked after each such call before going on.
 */
#include "engine/tween/Tweener.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Tweener::Tweener(double duration) : duration_(duration) {
    // Written as a negated comparison so that NaN is rejected along with negative values.
    if (!(duration >= 0.0)) throw ArgumentOutOfRangeException("duration", fmt::format("{}", duration));
}

Tweener::~Tweener() = default;

void Tweener::SetEase(Ease ease) {
    ease_ = ease;
    // EasedAt prefers a curve over the named ease, so a leftover curve would hide the new setting.
    curve_ = nullptr;
}

void Tweener::SetEase(EaseCurve curve) { curve_ = std::move(curve); }

void Tweener::SetDelay(float seconds) {
    if (!(seconds >= 0.0f)) throw ArgumentOutOfRangeException("delay", fmt::format("{}", seconds));
    if (nested_) throw InvalidOperationException("The timing of a tween inside a sequence cannot change");
    delay_ = seconds;
}

void Tweener::SetLoops(int loops, LoopType type) {
    if (nested_) throw InvalidOperationException("The timing of a tween inside a sequence cannot change");
    if (type == LoopType::Yoyo && !SupportsYoyo())
        throw ArgumentException(fmt::format("{} loops cannot be Yoyo", Kind()));
    // Zero becomes one play and any negative count becomes -1: 0 gives 1, -5 gives -1.
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
}

void Tweener::SetUpdate(bool realTime) { realTime_ = realTime; }

void Tweener::SetTarget(Object* target) {
    target_.Reset(target);
    // Remembers that a target was set, which lets TargetLost tell a destroyed target from none at
    // all.
    hasTarget_ = target != nullptr;
}

bool Tweener::IsActive() const {
    if (killed_) return false;
    if (!nested_) return !completed_;
    // A nested tween's own completed_ is not consulted, since ResetForPass may clear it for
    // another pass. An expired parent counts as inactive.
    auto parent = parent_.lock();
    return parent && parent->IsActive();
}

std::string Tweener::Describe() const {
    if (!hasTarget_) return Kind();
    Object* target = target_.Get();
    if (!target) return fmt::format("{} on a destroyed object", Kind());
    if (auto* c = dynamic_cast<Component*>(target)) return fmt::format("{} on {}", Kind(), World::Describe(c));
    if (auto* g = dynamic_cast<GameObject*>(target)) return fmt::format("{} on {}", Kind(), g->Name());
    return fmt::format("{} on object {}", Kind(), target->InstanceId());
}

// Yoyo mirrors the progress before easing, so odd loops retrace the same curve: at 0.25 s of a 1 s
// loop 1, u becomes 0.75. A zero duration counts as fully progressed.
float Tweener::EasedAt(double local, int64_t loop) const {
    double u = duration_ > 0.0 ? local / duration_ : 1.0;
    u = std::clamp(u, 0.0, 1.0);
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) u = 1.0 - u;
    float p = static_cast<float>(u);
    return curve_ ? curve_(p) : Easing::Evaluate(ease_, p);
}

void Tweener::Invoke(const std::function<void()>& callback) {
    if (!callback) return;
    auto copy = callback;  // the callback may replace itself while it runs
    copy();
}

// A 0.5 s delay with three loops of 2 s gives 6.5; with endless loops it gives 2.5.
double Tweener::FullLength() const {
    double loops = loops_ < 0 ? 1.0 : static_cast<double>(loops_);
    return delay_ + duration_ * loops;
}

void Tweener::MarkNested(const std::shared_ptr<Tweener>& parent) {
    nested_ = true;
    parent_ = parent;
    if (loops_ < 0) loops_ = 1;
}

// Both flags are set before the call they guard, so a callback that re-enters cannot start the
// tween twice. ResetForPass leaves them set, so start values are read and OnStart runs once, even
// when a sequence repeats.
bool Tweener::Begin() {
    if (!startupDone_) {
        startupDone_ = true;
        Startup();
        if (Halted()) return false;
    }
    if (!started_) {
        started_ = true;
        Invoke(onStart_);
        if (Halted()) return false;
    }
    return true;
}

bool Tweener::Halted() {
    if (!Dead() && TargetLost()) killed_ = true;
    return Dead();
}

void Tweener::Advance(double delta) {
    position_ += delta;
    GoTo(position_);
}

// Takes an absolute position. With delay 0.5, duration 1 and three loops, position 2.7 gives t =
// 2.2, so loop 2 at local 0.2. At 3.5, t = 3 finishes, and the loop stays at 2 instead of rounding
// down to 3.
void Tweener::GoTo(double position) {
    if (Dead()) return;
    if (position < delay_ - TimeEpsilon) return;
    if (!Begin()) return;

    const double d = duration_;
    const double t = std::max(0.0, position - delay_);
    const bool zeroLength = d <= TimeEpsilon;  // completes at once; loops change nothing
    const bool endless = loops_ < 0 && !zeroLength;
    const int64_t total = zeroLength ? 1 : std::max<int64_t>(loops_, 1);
    const bool finishing = !endless && t >= d * static_cast<double>(total) - TimeEpsilon;
    const int64_t targetLoop = finishing ? total - 1 : static_cast<int64_t>(std::floor((t + TimeEpsilon) / d));

    // A large delta can span several loops; each boundary still gets its pass hooks and
    // OnStepComplete. The last loop's end is left to Finish.
    while (loop_ < targetLoop) {
        FinishPass();
        if (Halted()) return;
        ++loop_;
        Invoke(onStepComplete_);
        if (Halted()) return;
        BeginPass();
        if (Halted()) return;
    }
    // The epsilon can move loop_ on slightly before t reaches the boundary, which would make local
    // negative without the clamp.
    const double local = finishing ? d : std::clamp(t - static_cast<double>(loop_) * d, 0.0, d);
    Apply(local, loop_);
    if (Halted()) return;
    Invoke(onUpdate_);
    if (Halted()) return;
    if (finishing) Finish();
}

void Tweener::Finish() {
    // Set before the callbacks, so a Kill or Complete made from them finds the tween dead and
    // returns.
    completed_ = true;
    Invoke(onStepComplete_);
    Invoke(onComplete_);
}

void Tweener::CompleteNow() {
    // A setter or OnUpdate that completes its own tween would otherwise recurse without end.
    if (Dead() || completing_) return;
    if (TargetLost()) {
        killed_ = true;
        return;
    }
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(completing_);
    if (!Begin()) return;
    const bool endless = loops_ < 0 && duration_ > TimeEpsilon;
    // Skipped loops get no OnStepComplete of their own, but the loop number still matters: a Yoyo
    // tween with two loops ends in loop 1, at progress 0. Endless tweens keep their current loop.
    if (!endless) loop_ = std::max<int64_t>(loop_, std::max(loops_, 1) - 1);
    Apply(duration_, loop_);
    if (Halted()) return;
    Invoke(onUpdate_);
    if (Halted()) return;
    Finish();
}

void Tweener::Complete() {
    if (nested_) return;
    CompleteNow();
}

// A plain Kill from a callback during completion still takes effect: killed_ makes the next Halted
// check stop CompleteNow before Finish.
void Tweener::Kill(bool complete) {
    if (Dead()) return;
    if (complete && completing_) return;  // already completing: let that finish, OnComplete included
    if (complete && !nested_) {
        try {
            CompleteNow();
        } catch (...) {
            // Without this, a tween that threw halfway through completing would stay live and be
            // stepped again.
            killed_ = true;
            throw;
        }
    }
    killed_ = true;
}

void Tweener::ResetForPass() {
    if (killed_) return;
    if (TargetLost()) {
        killed_ = true;
        return;
    }
    // Before Startup there are no start values to go back to.
    if (startupDone_) Rewind();
    loop_ = 0;
    completed_ = false;
}

}  // namespace engine
