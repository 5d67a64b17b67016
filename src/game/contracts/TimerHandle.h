/*
 * Forwards calls on one timer to a shared tracker, adding the identifier so that callers need not
 * carry it. The read-only handle offers the queries and the completion callbacks; the derived
 * handle adds starting and cancelling, so code that is given the base type has no method that
 * changes the timer.
 */
#pragma once
// Small handles bound to one timer identifier.
#include <memory>

#include "game/contracts/ITimerTracker.h"

namespace game::progress {

class ReadonlyTimerHandle {
public:
    // The tracker must not be null: the methods dereference it without a check.
    ReadonlyTimerHandle(std::shared_ptr<ITimerTracker> tracker, int id) : Tracker(std::move(tracker)), ID(id) {}

    engine::EventToken RegisterCallback(std::function<void()> callback, bool callIfAlreadyCompleted) const {
        return Tracker->RegisterCallback(ID, std::move(callback), callIfAlreadyCompleted);
    }
    void UnregisterCallback(engine::EventToken callback) const { Tracker->UnregisterCallback(ID, callback); }
    engine::TimeSpan GetRemainingTime() const { return Tracker->GetRemainingTime(ID); }
    bool IsCompleted() const { return Tracker->IsCompleted(ID); }
    bool IsTicking() const { return Tracker->IsTicking(ID); }

    std::shared_ptr<ITimerTracker> Tracker;
    int ID;
};

class TimerHandle : public ReadonlyTimerHandle {
public:
    using ReadonlyTimerHandle::ReadonlyTimerHandle;
    void SetTimer(engine::TimeSpan duration) const { Tracker->SetTimer(ID, duration); }
    void CancelTimer(bool complete) const { Tracker->CancelTimer(ID, complete); }
};

}  // namespace game::progress
