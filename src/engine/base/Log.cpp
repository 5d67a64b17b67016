/*
 * Builds each log line once and hands it to every sink in a process-wide list, leaving out console
 * sinks while the console is off. The list changes under a mutex, and Log::Write works on a copy
 * of it. ScopedLogCapture adds a capturing sink to that list and takes it out again when it goes.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    // A console sink is there from the start, so lines logged before any setup are still seen.
    std::vector<std::shared_ptr<ILogSink>> sinks{std::make_shared<ConsoleLogSink>()};
    bool consoleEnabled = true;
};
LogState& State() {
    // Built on first use, so static initialisers in other files can log whatever order they run
    // in.
    static LogState state;
    return state;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value cast from outside the enum.
    return "?";
}

void ConsoleLogSink::Write(LogLevel level, std::string_view line) {
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    // A string_view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(out, "%.*s\n", static_cast<int>(line.size()), line.data());
    // Every line at once: a pipe would otherwise hold info lines back while
    // the (unbuffered) errors went ahead of them.
    std::fflush(out);
}

// Opens for appending, which keeps earlier content. If that fails, file_ is null, IsOpen says so
// and Write drops its lines.
FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}
FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}
void FileLogSink::Write(LogLevel level, std::string_view line) {
    if (!file_) return;
    std::fprintf(file_, "%s %.*s\n", ToString(level), static_cast<int>(line.size()), line.data());
    std::fflush(file_);
}

void CapturingLogSink::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    // The text is copied because the view may not outlive the call.
    entries_.push_back({level, std::string(line)});
}
std::vector<LogEntry> CapturingLogSink::Entries() const {
    std::lock_guard lock(mutex_);
    // The copy is made under the lock, so the caller can walk it while new lines arrive.
    return entries_;
}
bool CapturingLogSink::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.level == level && e.line.find(text) != std::string::npos; });
}
bool CapturingLogSink::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.line.find(text) != std::string::npos; });
}
size_t CapturingLogSink::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}
void CapturingLogSink::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

void Log::Write(LogLevel level, std::string_view className, std::string_view message) {
    std::string line;
    // The 3 is for the brackets and the space: "Audio" and "ready" give "[Audio] ready", 5 + 5 + 3
    // = 13 characters.
    line.reserve(className.size() + message.size() + 3);
    line += '[';
    line += className;
    line += "] ";
    line += message;
    std::vector<std::shared_ptr<ILogSink>> sinks;
    {
        std::lock_guard lock(State().mutex);
        // Writing happens after the lock is released, since a sink that logs or changes the list
        // would otherwise deadlock on this non-recursive mutex. The copied pointers keep each sink
        // alive, so one removed meanwhile may still get this line.
        sinks = State().sinks;
    }
    for (auto& sink : sinks) {
        if (!State().consoleEnabled && dynamic_cast<ConsoleLogSink*>(sink.get())) continue;
        sink->Write(level, line);
    }
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    std::lock_guard lock(State().mutex);
    auto& s = State().sinks;
    // Compares pointers and removes every entry for this sink; one that is not in the list changes
    // nothing.
    s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}

void Log::ResetSinks(bool console) {
    std::lock_guard lock(State().mutex);
    State().sinks.clear();
    // Installed even when quiet, so that SetConsoleEnabled(true) is enough to bring the output
    // back.
    State().sinks.push_back(std::make_shared<ConsoleLogSink>());
    State().consoleEnabled = console;
}

void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CapturingLogSink>()) { Log::AddSink(sink_); }
// Does nothing if ResetSinks has already dropped the sink.
ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(sink_); }

}  // namespace engine
