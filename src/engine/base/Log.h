#pragma once
// The engine log: plain lines "[ClassName] message" at info, warning or error
// level, delivered to pluggable sinks (console, file, capture for tests).
#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

class ILogSink {
public:
    virtual ~ILogSink() = default;
    // `line` is the complete line, "[ClassName] message".
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

// Info to stdout, warnings and errors to stderr, each line flushed so that
// the two keep their order when they go to one pipe.
class ConsoleLogSink : public ILogSink {
public:
    void Write(LogLevel level, std::string_view line) override;
};

// Appends every line, with its level, to a file.
class FileLogSink : public ILogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    bool IsOpen() const { return file_ != nullptr; }
    void Write(LogLevel level, std::string_view line) override;

private:
    std::FILE* file_ = nullptr;
};

struct LogEntry {
    LogLevel level;
    std::string line;
};

// Keeps every line for tests to assert on.
class CapturingLogSink : public ILogSink {
public:
    void Write(LogLevel level, std::string_view line) override;
    std::vector<LogEntry> Entries() const;
    // True when some line at `level` contains `text`.
    bool Contains(LogLevel level, std::string_view text) const;
    bool Contains(std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view className, std::string_view message);
    static void Info(std::string_view className, std::string_view message) { Write(LogLevel::Info, className, message); }
    static void Warning(std::string_view className, std::string_view message) { Write(LogLevel::Warning, className, message); }
    static void Error(std::string_view className, std::string_view message) { Write(LogLevel::Error, className, message); }

    template <typename... A>
    static void Info(std::string_view className, fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, className, fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A>
    static void Warning(std::string_view className, fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, className, fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A>
    static void Error(std::string_view className, fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, className, fmt::format(f, std::forward<A>(a)...));
    }

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
    // Drops every sink and installs the console sink again (quiet when `console` is false).
    static void ResetSinks(bool console = true);
    static void SetConsoleEnabled(bool enabled);
};

// Captures log lines for the lifetime of the object (tests).
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CapturingLogSink& operator*() { return *sink_; }
    CapturingLogSink* operator->() { return sink_.get(); }

private:
    std::shared_ptr<CapturingLogSink> sink_;
};

}  // namespace engine
