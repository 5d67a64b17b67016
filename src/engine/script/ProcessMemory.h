#pragma once
// This process's memory as the system counts it: resident now and the peak.
// Read from /proc/self/status; where that does not exist, Read gives nothing.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct ProcessMemory {
    int64_t residentKb = 0;  // VmRSS
    int64_t peakKb = 0;      // VmHWM: the highest VmRSS so far

    static std::optional<ProcessMemory> Read();
    // Parses the text of a status file; nothing when VmRSS is missing.
    static std::optional<ProcessMemory> Parse(std::string_view status);
};

}  // namespace engine
