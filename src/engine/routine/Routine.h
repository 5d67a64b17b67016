#pragma once
// Resumable routines as C++20 coroutines.
//
//   Routine Blink(float period) {
//       while (true) {
//           co_await WaitForSeconds(period);      // scaled game time
//           ...
//       }
//   }
//   StartRoutine(Blink(0.5f));                    // from a Component
//
// Awaitables: NextFrame, WaitForSeconds (scaled), WaitForSecondsRealtime,
// WaitUntil / WaitWhile (conditions), another Routine (runs at once, the caller
// resumes when it ends), anything with `bool KeepWaiting() const` held by
// shared_ptr (an AsyncOperation, say), and the WaitForCallback pair.
//
// A routine started by a component runs at once up to its first wait and is
// resumed by the world in the routine phase of a later frame, never twice in a
// frame. A routine can also be stepped by hand with MoveNext(): each call runs
// to the next wait whatever it is, and returns false once the routine has ended.
//
// Never make a capturing lambda a coroutine: the closure dies before the
// routine resumes. Use member functions or functions taking arguments by value.
//
// Never write a lambda that captures by copy inside a co_await expression:
// GCC 12 destroys such a closure's captures twice, so a captured shared_ptr is
// released one time too many and frees what others still use.
//
//   co_await WaitUntil([flag] { return *flag; });          // WRONG with GCC 12
//
//   co_await WaitUntil(flag);                               // a shared_ptr<bool>
//   co_await WaitUntil(request, [](const Request& r) { return r.IsResolved(); });
//
//   WaitUntil stopped([flag, director] { ... });            // anything else: name
//   co_await std::move(stopped);                            // the wait first
//
// The two safe overloads take what they read by value and a capture-less
// predicate (nothing with a destructor in the operand); they build their
// condition outside the coroutine. Capturing only `this` or plain pointers is
// harmless (nothing to destroy), but the forms above keep the habit.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Routine;
struct RoutinePromise;

// What the routine of a frame's routine phase needs to know of time.
struct RoutineClock {
    uint64_t frame = 0;
    double time = 0.0;          // scaled game time
    double unscaledTime = 0.0;  // real time
};

enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds, Condition, Child };

struct RoutineWait {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    double until = 0.0;
    bool timed = false;                // `until` has been set from a clock
    std::function<bool()> condition;   // true once the wait is over
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes on the first check at which `condition` returns true.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    // Until *flag is true. A null flag ends the wait at once.
    explicit WaitUntil(std::shared_ptr<const bool> flag);
    // Until predicate(*state) is true; the predicate may capture nothing, so it
    // can be written inside the co_await expression. A null state ends at once.
    template <typename T, typename P>
        requires std::is_convertible_v<P, bool (*)(const T&)>
    WaitUntil(std::shared_ptr<T> state, P predicate)
        : condition(Bind(std::shared_ptr<const T>(std::move(state)), static_cast<bool (*)(const T&)>(predicate))) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume() const noexcept {}

private:
    template <typename T>
    static std::function<bool()> Bind(std::shared_ptr<const T> state, bool (*predicate)(const T&)) {
        return [state = std::move(state), predicate] { return !state || predicate(*state); };
    }
};

// Resumes on the first check at which `condition` returns false.
struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume() const noexcept {}
};

// A (wait, callback) pair sharing one flag: the wait ends on the first check
// after the callback has run at least once (also when it ran before the wait).
struct CallbackWait {
    WaitUntil wait;
    std::function<void()> callback;
};
CallbackWait WaitForCallback();

template <typename T>
struct CallbackWaitOf {
    WaitUntil wait;
    std::function<void(T)> callback;
};
template <typename T>
CallbackWaitOf<T> WaitForCallback() {
    auto called = std::make_shared<bool>(false);
    return {WaitUntil([called] { return *called; }), [called](T) { *called = true; }};
}

template <typename T>
concept YieldInstruction = requires(const T& t) {
    { t.KeepWaiting() } -> std::convertible_to<bool>;
};

template <typename T>
struct IsCallbackWaitOf : std::false_type {};
template <typename T>
struct IsCallbackWaitOf<CallbackWaitOf<T>> : std::true_type {};
template <typename T>
struct IsSharedYield : std::false_type {};
template <YieldInstruction T>
struct IsSharedYield<std::shared_ptr<T>> : std::true_type {};

class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    bool IsDone() const;

    // Manual stepping: runs to the next wait, ignoring what it waits for.
    // Returns true while the routine has not ended. Rethrows what the routine threw.
    bool MoveNext() { return Advance(nullptr); }

    // Used by the world's scheduler.
    // Runs to the next wait; sets timed waits from `clock`. Returns true while running.
    bool Advance(const RoutineClock* clock);
    // True when the innermost wait is over at `clock`.
    bool IsWaitOver(const RoutineClock& clock) const;

    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle handle_{};
};

struct RoutinePromise {
    RoutineWait wait;
    std::unique_ptr<Routine> child;      // the routine this one waits for
    bool childStarted = false;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    // Everything awaited inside a routine passes through here.
    template <typename A>
    decltype(auto) await_transform(A&& a) {
        using D = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<D, Routine>) {
            return std::move(a).operator co_await();
        } else if constexpr (std::is_same_v<D, CallbackWait>) {
            return WaitUntil(a.wait.condition);
        } else if constexpr (IsCallbackWaitOf<D>::value) {
            return WaitUntil(a.wait.condition);
        } else if constexpr (IsSharedYield<D>::value) {
            auto instruction = a;
            return WaitUntil([instruction] { return !instruction->KeepWaiting(); });
        } else {
            return std::forward<A>(a);
        }
    }
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.Valid(); }
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume() const noexcept {}
};

// Identifies a started routine so that it can be stopped. 0 is none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
