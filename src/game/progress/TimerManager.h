#pragma once
// The timers of the game, loaded from the preferences store when the manager
// is made and stored after every change.
#include <memory>

#include "game/contracts/ITimerTracker.h"
#include "game/progress/TimerSaver.h"

namespace game::progress {

class TimerManager : public ITimerTracker {
public:
    TimerManager();

    void SetTimer(int id, engine::TimeSpan duration) override;
    void CancelTimer(int id, bool complete) override;
    engine::EventToken RegisterCallback(int id, std::function<void()> callback, bool callIfAlreadyCompleted) override;
    void UnregisterCallback(int id, engine::EventToken callback) override;
    engine::TimeSpan GetRemainingTime(int id) override;
    bool IsCompleted(int id) override;
    bool IsTicking(int id) override;

private:
    std::shared_ptr<TimerMap> timers;
    TimerSaver saver;
};

}  // namespace game::progress
