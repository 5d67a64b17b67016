/*
 * Looks up a handler by type and runs it, either inside the caller or from a routine after a
 * delay. Both ways end in Dispatch, which passes the entry point along so that a handler can chain
 * further notifications.
 */
#include "game/story/levels/EntryPoint.h"

#include "engine/base/Exceptions.h"
#include "engine/core/Component.h"
#include "engine/timeline/Marker.h"

namespace game::story {

void EntryPoint::Add(std::type_index type, Handler handler) {
    if (!scenarios.emplace(type, std::move(handler)).second)
        throw engine::InvalidOperationException(std::string("A scenario for ") + type.name() + " is already registered");
}

void EntryPoint::OnNotify(const engine::Marker& notification) { Dispatch(typeid(notification), &notification); }

void EntryPoint::Dispatch(std::type_index type, const void* notification) {
    auto it = scenarios.find(type);
    if (it == scenarios.end()) return;
    // A copy: a scenario may register nothing new, but the map must not move under a running handler.
    Handler handler = it->second;
    handler(notification, *this);
}

void EntryPoint::StartDelayed(std::function<void()> dispatch, float time) {
    routineOwner->StartRoutine(Delayed(std::move(dispatch), time, liveness.Watch()));
}

// The parameters are taken by value because the coroutine outlives the call that starts it. The
// watcher is checked after the wait, since dispatch holds a plain pointer to the entry point.
engine::Routine EntryPoint::Delayed(std::function<void()> dispatch, float time, engine::Liveness::Watcher alive) {
    co_await engine::WaitForSeconds(time);
    if (alive.Alive()) dispatch();
}

}  // namespace game::story
