/*
 * Two small value types over a signed 64-bit tick count: DateTime is a point in time and TimeSpan
 * a distance. The operators tie them together: the difference of two DateTimes is a TimeSpan, and
 * a TimeSpan shifts a DateTime. Both compare by their ticks alone.
 */
#pragma once
// UTC date-times and spans as 100-nanosecond ticks since 0001-01-01 00:00, the
// form the game stores (with the UTC kind in the top bits, see ToBinary).
#include <chrono>
#include <cstdint>
#include <limits>
#include <string>

namespace engine {

struct TimeSpan {
    int64_t ticks = 0;
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;

    static constexpr TimeSpan FromTicks(int64_t t) { return {t}; }
    // The cast cuts toward zero, so parts of a tick are lost: 0.00019 ms is 1.9 ticks and becomes
    // 1.
    static constexpr TimeSpan FromMilliseconds(double ms) { return {static_cast<int64_t>(ms * TicksPerMillisecond)}; }
    static constexpr TimeSpan FromSeconds(double s) { return {static_cast<int64_t>(s * TicksPerSecond)}; }
    // Minutes, hours and days go through seconds: 1.5 minutes is 90 s, or 900,000,000 ticks.
    static constexpr TimeSpan FromMinutes(double m) { return FromSeconds(m * 60.0); }
    static constexpr TimeSpan FromHours(double h) { return FromSeconds(h * 3600.0); }
    static constexpr TimeSpan FromDays(double d) { return FromSeconds(d * 86400.0); }
    // Added to any DateTime from MinValue up, this gives DateTime::MaxValue(), because that
    // addition saturates.
    static constexpr TimeSpan MaxValue() { return {std::numeric_limits<int64_t>::max()}; }

    // Converts to double before dividing, which keeps the fraction: 15,000,000 ticks give 1.5.
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
    constexpr double TotalHours() const { return TotalSeconds() / 3600.0; }
    constexpr TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
    constexpr TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
    constexpr TimeSpan operator-() const { return {-ticks}; }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

struct DateTime {
    int64_t ticks = 0;  // UTC
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr uint64_t KindUtc = 1ull << 62;
    // Covers bits 0 to 61. MaxTicks is below 2^62, so a date-time from 0 to MaxTicks never reaches
    // the kind bits.
    static constexpr uint64_t TicksMask = (1ull << 62) - 1;

    static constexpr DateTime MaxValue() { return {MaxTicks}; }
    static constexpr DateTime MinValue() { return {0}; }
    static DateTime FromUnixMilliseconds(int64_t ms) { return {UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond}; }
    static DateTime FromSystemClock(std::chrono::system_clock::time_point tp);
    // Civil UTC date and time.
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // The stored binary form: ticks in the low 62 bits, the UTC kind (1) in the top two.
    constexpr int64_t ToBinary() const { return static_cast<int64_t>(static_cast<uint64_t>(ticks) | KindUtc); }
    // Drops the top two bits without looking at the kind; ticks from 0 to MaxTicks survive a round
    // trip through ToBinary unchanged.
    static constexpr DateTime FromBinary(int64_t binary) {
        return {static_cast<int64_t>(static_cast<uint64_t>(binary) & TicksMask)};
    }
    std::string ToIsoString() const;

    // The check subtracts from MaxTicks instead of adding to `ticks`, so it cannot overflow
    // itself. One tick below the maximum plus a span of 5 gives MaxValue(); zero and negative
    // spans skip the check.
    constexpr DateTime operator+(TimeSpan s) const {
        // Saturate instead of overflowing past the largest date-time.
        if (s.ticks > 0 && ticks > MaxTicks - s.ticks) return MaxValue();
        return {ticks + s.ticks};
    }
    constexpr DateTime operator-(TimeSpan s) const { return {ticks - s.ticks}; }
    // Negative when `o` is the later of the two.
    constexpr TimeSpan operator-(DateTime o) const { return {ticks - o.ticks}; }
    constexpr auto operator<=>(const DateTime&) const = default;
};

}  // namespace engine
