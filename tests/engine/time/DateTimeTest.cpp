/*
 * Checks DateTime's conversions, binary form and saturating addition, and the WallClock, which
 * tests can freeze and advance and which runs on system time again in a new World.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"

using namespace engine;

namespace {

TEST(DateTimeTest, BinaryFormCarriesTheUtcKindInTheTopBits) {
    DateTime t = DateTime::FromCivil(2026, 12, 23, 8, 30, 0);
    EXPECT_EQ(t.ToIsoString(), "2026-12-23T08:30:00Z");
    // 2026-12-23T08:30:00Z is 639336114000000000 ticks since 0001-01-01.
    EXPECT_EQ(t.ticks, 639336114000000000);
    // The ticks fit in the lower 62 bits. The top two hold the kind, and the pattern 01 there,
    // which adds 2 to the power 62, means UTC.
    EXPECT_EQ(t.ToBinary(), t.ticks + (int64_t{1} << 62));
    EXPECT_EQ(DateTime::FromBinary(t.ToBinary()), t);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0).ToIsoString(), "1970-01-01T00:00:00Z");
    EXPECT_EQ(DateTime::MaxValue() + TimeSpan::FromDays(1), DateTime::MaxValue()) << "saturates";
    EXPECT_EQ((t + TimeSpan::FromHours(24) - t).TotalHours(), 24.0);
}

TEST(WallClockTest, TestsCanFreezeAndMoveTheClockAndANewWorldResetsIt) {
    DateTime at = DateTime::FromCivil(2030, 1, 1);
    {
        World world;
        WallClock::Freeze(at);
        EXPECT_EQ(WallClock::UtcNow(), at);
        WallClock::Advance(TimeSpan::FromHours(2));
        EXPECT_EQ(WallClock::UtcNow() - at, TimeSpan::FromHours(2));
    }
    // The frozen time must not carry over into a second world.
    World again;
    EXPECT_LT(WallClock::UtcNow(), at) << "back on the system clock";
}

}  // namespace
