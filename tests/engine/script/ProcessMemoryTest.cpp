// The memory figures the soak samples: parsed from the system's status text.
#include <gtest/gtest.h>

#include "engine/script/ProcessMemory.h"

namespace engine {
namespace {

TEST(ProcessMemoryTest, ReadsResidentAndPeakFromTheStatusText) {
    struct Case {
        const char* text;
        bool parsed;
        int64_t rss, peak;
    } cases[] = {
        {"Name:\tgame\nVmHWM:\t  20480 kB\nVmRSS:\t  10240 kB\n", true, 10240, 20480},
        {"VmRSS:\t512 kB", true, 512, 512},  // no peak line: the peak is what is resident
        {"VmRSSX:\t1 kB\nVmHWM:\t2 kB\n", false, 0, 0},
        {"VmRSS:\tlots kB\n", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto m = ProcessMemory::Parse(c.text);
        ASSERT_EQ(m.has_value(), c.parsed) << c.text;
        if (!m) continue;
        EXPECT_EQ(m->residentKb, c.rss) << c.text;
        EXPECT_EQ(m->peakKb, c.peak) << c.text;
    }
    const auto self = ProcessMemory::Read();
    ASSERT_TRUE(self.has_value());
    EXPECT_GT(self->residentKb, 0);
    EXPECT_GE(self->peakKb, self->residentKb);
}

}  // namespace
}  // namespace engine
