/*
 * Steps coroutines from one wait to the next. Each awaitable's await_suspend only records a
 * RoutineWait in the promise; Advance then resumes the innermost routine and turns durations into
 * deadlines, and IsWaitOver tests that record against a clock. A waiting routine owns its child
 * through its promise, so destroying the outermost frame destroys the whole chain.
 */
#include "engine/routine/Routine.h"

#include <vector>

namespace engine {

namespace {
// Slack in seconds for rounding in summed clock times: a deadline of 0.3 counts as reached at
// 0.2999995.
constexpr double kTimeEpsilon = 1e-6;
}

void NextFrame::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    h.promise().wait = RoutineWait{WaitKind::NextFrame, 0.0, 0.0, false, {}};
}
void WaitForSeconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    // No clock is at hand here, so only the duration is stored; Advance fills in `until` and sets
    // `timed`.
    h.promise().wait = RoutineWait{WaitKind::ScaledSeconds, seconds, 0.0, false, {}};
}
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    h.promise().wait = RoutineWait{WaitKind::RealSeconds, seconds, 0.0, false, {}};
}
WaitUntil::WaitUntil(std::shared_ptr<const bool> flag)
    : condition([flag = std::move(flag)] { return !flag || *flag; }) {}

void WaitUntil::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    h.promise().wait = RoutineWait{WaitKind::Condition, 0.0, 0.0, false, condition};
}
void WaitWhile::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    // The lambda gets its own copy of the condition, so the stored wait does not depend on this
    // awaitable's lifetime.
    auto c = condition;
    h.promise().wait = RoutineWait{WaitKind::Condition, 0.0, 0.0, false, [c] { return !c(); }};
}

CallbackWait WaitForCallback() {
    // Both closures share ownership of the flag, so either may outlive the other.
    auto called = std::make_shared<bool>(false);
    return {WaitUntil([called] { return *called; }), [called] { *called = true; }};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::IsDone() const { return !handle_ || handle_.done(); }

Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

void Routine::ChildAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    auto& p = h.promise();
    // The child moves into the promise, where Advance and IsWaitOver can follow it; childStarted
    // false tells Advance to start it.
    p.child = std::make_unique<Routine>(std::move(child));
    p.childStarted = false;
    p.wait = RoutineWait{WaitKind::Child, 0.0, 0.0, false, {}};
}

bool Routine::Advance(const RoutineClock* clock) {
    if (!handle_ || handle_.done()) return false;
    // The chain from this routine down to the innermost child it waits for.
    std::vector<Handle> chain{handle_};
    while (chain.back().promise().child && chain.back().promise().childStarted)
        chain.push_back(chain.back().promise().child->handle_);

    for (;;) {
        Handle h = chain.back();
        h.resume();
        auto& p = h.promise();
        // Tested before done(), because a routine that threw has also reached its final
        // suspension. The exception leaves Advance directly, from any depth of the chain.
        if (p.exception) {
            auto e = p.exception;
            p.exception = nullptr;
            std::rethrow_exception(e);
        }
        if (h.done()) {
            if (chain.size() == 1) return false;
            chain.pop_back();
            chain.back().promise().child.reset();  // the finished child's frame goes here
            chain.back().promise().childStarted = false;
            continue;                               // the caller goes on at once
        }
        if (p.child && !p.childStarted) {
            // A routine awaited another: the child starts at once.
            p.childStarted = true;
            // A child that had already ended when awaited is dropped, and the loop resumes the
            // same routine again.
            if (!p.child->handle_ || p.child->handle_.done()) {
                p.child.reset();
                p.childStarted = false;
                continue;
            }
            chain.push_back(p.child->handle_);
            continue;
        }
        // A 0.5 second wait begun at time 10 gets the deadline 10.5. MoveNext passes no clock, so
        // its waits stay untimed, and IsWaitOver reports those as over.
        if (clock) {
            if (p.wait.kind == WaitKind::ScaledSeconds) {
                p.wait.until = clock->time + p.wait.seconds;
                p.wait.timed = true;
            } else if (p.wait.kind == WaitKind::RealSeconds) {
                p.wait.until = clock->unscaledTime + p.wait.seconds;
                p.wait.timed = true;
            }
        }
        return true;
    }
}

bool Routine::IsWaitOver(const RoutineClock& clock) const {
    if (!handle_ || handle_.done()) return true;
    Handle h = handle_;
    while (h.promise().child && h.promise().childStarted) h = h.promise().child->handle_;
    const RoutineWait& w = h.promise().wait;
    switch (w.kind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::ScaledSeconds:
            return !w.timed || clock.time + kTimeEpsilon >= w.until;
        case WaitKind::RealSeconds:
            return !w.timed || clock.unscaledTime + kTimeEpsilon >= w.until;
        case WaitKind::Condition: return !w.condition || w.condition();
        case WaitKind::Child: return true;
    }
    return true;
}

}  // namespace engine
