#pragma once
// Stores the ticking timers under "timersValue" and loads them at start.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/progress/Timer.h"

namespace game::progress {

struct TimerData {
    int32_t m_id = 0;
    int64_t m_endTime = 0;  // DateTime binary form: ticks, UTC kind in the top bits
};
ENGINE_JSON_RECORD(TimerData, m_id, m_endTime)

struct AllTimersData {
    std::vector<TimerData> m_data;
};
ENGINE_JSON_RECORD(AllTimersData, m_data)

// Identifier -> timer, in the order the identifiers were first used.
using TimerMap = std::vector<std::pair<int, std::shared_ptr<Timer>>>;

class TimerSaver {
public:
    static constexpr const char* TimersValue_Key = "timersValue";
    static constexpr const char* TimersValueDefault = "{\"m_data\":[]}";

    explicit TimerSaver(std::shared_ptr<TimerMap> timers) : timers(std::move(timers)) {}
    void Save() const;
    // Unreadable stored text loads no timers, with a warning.
    void Load();

private:
    std::shared_ptr<TimerMap> timers;
};

// The timer of `id`, created unset when new.
Timer& TimerOf(TimerMap& timers, int id);

}  // namespace game::progress
