// The memory figures the soak samples: parsed from the system's status text.
#include <gtest/gtest.h>

#include "engine/script/ProcessMemory.h"

namespace engine {
namespace {

// Runs Parse over literal status texts, then Read over the running process. The table pins the
// rules: a field counts only by its whole name (VmRSSX is not VmRSS), a peak alone gives no
// result, a value that is not a number gives none either, and a missing peak or anonymous figure
// takes the resident one.
TEST(ProcessMemoryTest, ReadsResidentPeakAndAnonymousFromTheStatusText) {
    struct Case {
        const char* text;
        bool parsed;
        int64_t rss, peak, anon;
    } cases[] = {
        {"Name:\tgame\nVmHWM:\t  20480 kB\nVmRSS:\t  10240 kB\nRssAnon:\t   6144 kB\n", true, 10240, 20480, 6144},
        {"VmRSS:\t512 kB", true, 512, 512, 512},  // no peak or anonymous line: what is resident
        {"VmRSSX:\t1 kB\nVmHWM:\t2 kB\n", false, 0, 0, 0},
        {"VmRSS:\tlots kB\n", false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto m = ProcessMemory::Parse(c.text);
        ASSERT_EQ(m.has_value(), c.parsed) << c.text;
        if (!m) continue;
        EXPECT_EQ(m->residentKb, c.rss) << c.text;
        EXPECT_EQ(m->peakKb, c.peak) << c.text;
        EXPECT_EQ(m->anonymousKb, c.anon) << c.text;
    }
    // Live figures change from run to run, so only their order is checked: anonymous <= resident
    // <= peak.
    const auto self = ProcessMemory::Read();
    ASSERT_TRUE(self.has_value());
    EXPECT_GT(self->residentKb, 0);
    EXPECT_GE(self->peakKb, self->residentKb);
    EXPECT_GT(self->anonymousKb, 0);
    EXPECT_LE(self->anonymousKb, self->residentKb);
}

}  // namespace
}  // namespace engine
