#pragma once
// One countdown. Setting its end starts a run that raises Completed when the
// wall clock reaches the end, unless the run is cancelled first. The wait is
// checked once per frame on the main thread, so a moved wall clock is honoured.
#include <memory>

#include "engine/event/Event.h"
#include "engine/time/DateTime.h"

namespace game::progress {

class Timer {
public:
    struct CancellationSource {
        bool cancelled = false;
    };

    Timer() = default;
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    engine::Event<> Completed;

    engine::DateTime EndTime() const { return endTime; }
    // Its current run has not been cancelled.
    bool IsTicking() const { return cancel && !cancel->cancelled; }
    // Its end is at or before now.
    bool IsCompleted() const;

    // Cancels the current run, stores `end` and starts a new run. An end in
    // the past (or too far ahead) is not waited for and raises nothing.
    void Run(engine::DateTime end);
    // Cancels the current run and unsets the end.
    void Cancel();

private:
    engine::DateTime endTime = engine::DateTime::MaxValue();
    std::shared_ptr<CancellationSource> cancel;
};

}  // namespace game::progress
