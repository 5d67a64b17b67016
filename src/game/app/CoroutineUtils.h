#pragma once
// Turns a callback into a step a routine can wait for:
//     auto [wait, callback] = CoroutineUtils::WaitForCallback();
//     operation.Start(callback);
//     co_await wait;
// The wait finishes on the first check after the callback ran (also when it
// ran before the routine started waiting).
#include "engine/routine/Routine.h"

namespace game::app {

class CoroutineUtils {
public:
    static engine::CallbackWait WaitForCallback() { return engine::WaitForCallback(); }
    // The callback takes one argument, which is ignored.
    template <typename T>
    static engine::CallbackWaitOf<T> WaitForCallback() {
        return engine::WaitForCallback<T>();
    }
};

}  // namespace game::app
