/*
 * Turns the timer map into stored JSON and back, restarting the stored timers with their old end
 * times.
 */
#include "game/progress/TimerSaver.h"

#include "engine/json/JsonUtility.h"
#include "engine/prefs/Prefs.h"

namespace game::progress {

Timer& TimerOf(TimerMap& timers, int id) {
    for (auto& [key, timer] : timers)
        if (key == id) return *timer;
    timers.emplace_back(id, std::make_shared<Timer>());
    return *timers.back().second;
}

void TimerSaver::Save() const {
    AllTimersData all;
    // A timer past its end still counts as ticking until it is cancelled, so it is stored too and
    // reads as completed after a restart, without raising Completed again.
    for (auto& [id, timer] : *timers)
        if (timer->IsTicking()) all.m_data.push_back({id, timer->EndTime().ToBinary()});
    engine::Prefs::SetString(TimersValue_Key, engine::JsonUtility::ToJson(all));
}

void TimerSaver::Load() {
    auto all = engine::JsonUtility::FromJsonOr<AllTimersData>(
        engine::Prefs::GetString(TimersValue_Key, TimersValueDefault), AllTimersData{}, "TimerSaver");
    for (const TimerData& data : all.m_data) TimerOf(*timers, data.m_id).Run(engine::DateTime::FromBinary(data.m_endTime));
}

}  // namespace game::progress
