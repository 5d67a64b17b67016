/*
 * Logs exceptions caught from event handlers and issues process-wide subscription ids.
 */
#include "engine/event/Event.h"

#include <atomic>

#include "engine/base/Log.h"

namespace engine::detail {

void ReportHandlerException(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Log::Error("Event", "A handler threw: {}", ex.what());
    } catch (...) {
        Log::Error("Event", "A handler threw an unknown exception");
    }
}

uint64_t NextEventTokenId() {
    // Starts at 1 because a token with id 0 tests as false.
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace engine::detail
