/*
 * Holds callbacks until Complete runs them; any added later run at once.
 */
#include "engine/core/AsyncOperation.h"

#include <exception>

#include "engine/base/Log.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    if (done_) {
        callback(*this);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Complete(std::string error) {
    if (done_) return;
    // Set before the callbacks, so one that calls Complete again has no effect.
    done_ = true;
    progress_ = 1.0f;
    error_ = std::move(error);
    // A callback may release the last outside reference to this operation.
    auto keepAlive = weak_from_this().lock();
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks) {
        // One callback's exception must not keep the rest from running.
        try {
            cb(*this);
        } catch (const std::exception& e) {
            Log::Error("AsyncOperation", "A completion callback threw: {}", e.what());
        }
    }
}

}  // namespace engine
