#pragma once
// An engine operation that finishes in a later frame (scene load or unload,
// asset load). Completion callbacks run on the main thread, in the frame
// phase that finishes the operation.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/event/Event.h"

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return done_; }
    float Progress() const { return progress_; }
    // Empty on success; the reason when the operation failed.
    const std::string& Error() const { return error_; }
    bool Failed() const { return done_ && !error_.empty(); }

    // Runs once when the operation finishes (at once when it already has).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

    // For routines: `co_await operation;` waits until it is done.
    bool KeepWaiting() const { return !done_; }

    // Used by whoever runs the operation.
    void SetProgress(float p) { progress_ = p; }
    void Complete(std::string error = {});

private:
    bool done_ = false;
    float progress_ = 0.0f;
    std::string error_;
    std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

}  // namespace engine
