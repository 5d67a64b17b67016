/*
 * Backs the Time and WallClock facades with state of the current World, and converts DateTime to
 * and from calendar dates. Time reads and writes the world's TimeState, while WallClock keeps a
 * ClockState that UtcNow applies over the system clock. Both calendar conversions go through a day
 * count from 1970-01-01 and use years that begin in March.
 */
#include <fmt/format.h>

#include <chrono>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/World.h"
#include "engine/core/WorldState.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

namespace engine {

namespace {
TimeState& Current() {
    // Without a World, calls share this one static state, so a time scale set then lasts for later
    // calls without a World.
    static TimeState fallback;
    World* w = World::Current();
    return w ? w->GetTimeState() : fallback;
}

struct ClockState {
    bool frozen = false;
    DateTime frozenAt{};
    TimeSpan offset{};
};
// The current world's clock settings (tests move the clock of their world).
ClockState& Clock(const char* what) {
    ClockState* state = CurrentWorldState<ClockState>();
    // Freeze and Advance need a place to store their setting; UtcNow and Reset look the state up
    // themselves and accept having none.
    if (!state) throw InvalidOperationException(std::string("WallClock::") + what + " needs a World");
    return *state;
}

// Days from civil date (proleptic Gregorian), after Howard Hinnant's algorithm.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the last months of the previous year, which puts the leap day
    // at the year's end.
    y -= m <= 2;
    // Rounds down for negative years too: -1 falls in era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since March 1: with d = 1, March gives 0 and April (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01, era 4 and doe 135080 sum to 719468, so
    // the result is 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
}  // namespace

float Time::DeltaTime() { return static_cast<float>(Current().deltaTime); }
float Time::UnscaledDeltaTime() { return static_cast<float>(Current().unscaledDeltaTime); }
float Time::TimeSinceStart() { return static_cast<float>(Current().time); }
float Time::UnscaledTime() { return static_cast<float>(Current().unscaledTime); }
double Time::TimeAsDouble() { return Current().time; }
double Time::UnscaledTimeAsDouble() { return Current().unscaledTime; }
float Time::TimeScale() { return static_cast<float>(Current().timeScale); }
void Time::SetTimeScale(float scale) {
    // Written as a negated comparison so that NaN is rejected as well.
    if (!(scale >= 0.0f)) throw ArgumentOutOfRangeException("timeScale", fmt::format("{}", scale));
    Current().timeScale = scale;
}
uint64_t Time::FrameCount() { return Current().frameCount; }
int Time::TargetFrameRate() { return Current().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Current().targetFrameRate = fps; }

DateTime DateTime::FromSystemClock(std::chrono::system_clock::time_point tp) {
    auto since = std::chrono::duration_cast<std::chrono::microseconds>(tp.time_since_epoch()).count();
    return {UnixEpochTicks + since * 10};
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    // The month must be 1 to 12 for the day formula; an hour of 24 simply carries into the next
    // day.
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
    return {UnixEpochTicks + secs * TimeSpan::TicksPerSecond};
}

std::string DateTime::ToIsoString() const {
    int64_t unixTicks = ticks - UnixEpochTicks;
    // Rounds down, also before 1970: one tick before the epoch gives second -1 and prints as
    // 1969-12-31T23:59:59Z.
    int64_t secs = unixTicks >= 0 ? unixTicks / TimeSpan::TicksPerSecond : (unixTicks - TimeSpan::TicksPerSecond + 1) / TimeSpan::TicksPerSecond;
    int64_t days = secs >= 0 ? secs / 86400 : (secs - 86399) / 86400;
    int64_t rem = secs - days * 86400;
    // civil from days
    int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days, so an era's last day, 146096, gives 145999 / 365 = 399
    // and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March as 0: day 306 gives 10, which becomes January 1 below.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", y, m, d, rem / 3600, (rem / 60) % 60, rem % 60);
}

DateTime WallClock::UtcNow() {
    const ClockState* c = CurrentWorldState<ClockState>();  // the system clock when no world runs
    if (c && c->frozen) return c->frozenAt;
    return DateTime::FromSystemClock(std::chrono::system_clock::now()) + (c ? c->offset : TimeSpan{});
}
void WallClock::Freeze(DateTime at) {
    auto& c = Clock("Freeze");
    c.frozen = true;
    c.frozenAt = at;
}
void WallClock::Advance(TimeSpan by) {
    auto& c = Clock("Advance");
    // An offset made before a freeze is kept but ignored while frozen; Reset clears both.
    if (c.frozen) c.frozenAt = c.frozenAt + by;
    else c.offset = c.offset + by;
}
void WallClock::Reset() {
    if (ClockState* c = CurrentWorldState<ClockState>()) *c = ClockState{};
}

}  // namespace engine
