/*
 * Gives callers timers by id, on a map shared with the saver. Lookups go through TimerOf, so even
 * a query adds an unset timer for a new id. Setting or cancelling a timer saves the map at once.
 */
#include "game/progress/TimerManager.h"

#include "engine/time/WallClock.h"

namespace game::progress {

TimerManager::TimerManager() : timers(std::make_shared<TimerMap>()), saver(timers) { saver.Load(); }

void TimerManager::SetTimer(int id, engine::TimeSpan duration) {
    TimerOf(*timers, id).Run(engine::WallClock::UtcNow() + duration);
    saver.Save();
}

// Completion is read before Cancel, which moves the end to the maximum. Raising by hand is needed
// because a cancelled wait stays silent, and a timer already past its end is not raised again.
void TimerManager::CancelTimer(int id, bool complete) {
    Timer& timer = TimerOf(*timers, id);
    const bool wasCompleted = timer.IsCompleted();
    timer.Cancel();
    saver.Save();
    if (complete && !wasCompleted) timer.Completed.Raise();
}

engine::EventToken TimerManager::RegisterCallback(int id, std::function<void()> callback, bool callIfAlreadyCompleted) {
    Timer& timer = TimerOf(*timers, id);
    engine::EventToken token = timer.Completed.Subscribe(callback);
    if (callIfAlreadyCompleted && timer.IsCompleted() && callback) callback();
    return token;
}

void TimerManager::UnregisterCallback(int id, engine::EventToken callback) { TimerOf(*timers, id).Completed.Unsubscribe(callback); }

// Negative once the end has passed.
engine::TimeSpan TimerManager::GetRemainingTime(int id) { return TimerOf(*timers, id).EndTime() - engine::WallClock::UtcNow(); }

bool TimerManager::IsCompleted(int id) { return TimerOf(*timers, id).IsCompleted(); }

bool TimerManager::IsTicking(int id) { return TimerOf(*timers, id).IsTicking(); }

}  // namespace game::progress
