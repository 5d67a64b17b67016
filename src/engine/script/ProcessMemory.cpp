/*
 * Finds named lines in the kernel's status text and turns their numbers into a ProcessMemory. Read
 * fetches the text and Parse does the rest, so Parse also works on text from elsewhere.
 */
#include "engine/script/ProcessMemory.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {

namespace {
// "VmRSS:\t  123456 kB" -> 123456; nothing when the line is absent or unreadable.
std::optional<int64_t> Field(std::string_view status, std::string_view name) {
    for (size_t at = 0; at < status.size();) {
        size_t end = status.find('\n', at);
        if (end == std::string_view::npos) end = status.size();
        std::string_view line = status.substr(at, end - at);
        at = end + 1;
        // The colon must follow directly, so a longer name that starts with the one sought does
        // not match.
        if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ':') continue;
        line.remove_prefix(name.size() + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        int64_t value = 0;
        // from_chars does not skip leading blanks, hence the loop above; it stops by itself before
        // " kB".
        auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
        if (ec != std::errc() || ptr == line.data() || value < 0) return std::nullopt;
        return value;
    }
    return std::nullopt;
}
}  // namespace

std::optional<ProcessMemory> ProcessMemory::Parse(std::string_view status) {
    const auto rss = Field(status, "VmRSS");
    if (!rss) return std::nullopt;
    ProcessMemory m;
    m.residentKb = *rss;
    // Only VmRSS is required; a missing peak falls back to the resident figure.
    m.peakKb = Field(status, "VmHWM").value_or(*rss);
    m.anonymousKb = Field(status, "RssAnon").value_or(*rss);
    return m;
}

std::optional<ProcessMemory> ProcessMemory::Read() {
    std::ifstream in("/proc/self/status");
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

}  // namespace engine
