#pragma once
// Real-time countdowns by integer identifier, against the UTC wall clock,
// surviving restarts. An unknown identifier gets a fresh, unset timer.
#include <functional>

#include "engine/event/Event.h"
#include "engine/time/DateTime.h"

namespace game::progress {

class ITimerTracker {
public:
    virtual ~ITimerTracker() = default;
    virtual void SetTimer(int id, engine::TimeSpan duration) = 0;
    virtual void CancelTimer(int id, bool complete) = 0;
    // The token identifies the callback for UnregisterCallback.
    virtual engine::EventToken RegisterCallback(int id, std::function<void()> callback, bool callIfAlreadyCompleted) = 0;
    virtual void UnregisterCallback(int id, engine::EventToken callback) = 0;
    virtual engine::TimeSpan GetRemainingTime(int id) = 0;
    virtual bool IsCompleted(int id) = 0;
    virtual bool IsTicking(int id) = 0;
};

// The game's timers.
struct TimerIdentifiers {
    static constexpr int DAILY_REWARD_PAGE = 1;
};

}  // namespace game::progress
