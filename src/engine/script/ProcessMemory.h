#pragma once
// This process's memory as the system counts it: resident now, the peak, and
// the anonymous part of what is resident (the heap and stacks: where a leak
// shows). Mapped files (libraries, fonts) also count as resident, but the
// kernel drops and re-reads their pages under memory pressure, so only the
// anonymous figure is steady enough to judge growth by.
// Read from /proc/self/status; where that does not exist, Read gives nothing.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct ProcessMemory {
    int64_t residentKb = 0;  // VmRSS
    int64_t peakKb = 0;      // VmHWM: the highest VmRSS so far
    int64_t anonymousKb = 0; // RssAnon (VmRSS when the system does not say)

    static std::optional<ProcessMemory> Read();
    // Parses the text of a status file; nothing when VmRSS is missing.
    static std::optional<ProcessMemory> Parse(std::string_view status);
};

}  // namespace engine
