#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dw {

/// Severity of a log line.
enum class LogLevel { Info, Warning, Error };

/// One line of the debug log.
struct LogEntry {
    LogLevel level;
    std::string message;
};

/// The debug log: lines go to every sink (standard error by default).
class Debug {
public:
    using Sink = std::function<void(const LogEntry&)>;

    /// Writes an information line.
    static void Log(const std::string& message);
    /// Writes a warning line.
    static void LogWarning(const std::string& message);
    /// Writes an error line.
    static void LogError(const std::string& message);
    /// Writes a line of the given level.
    static void Write(LogLevel level, const std::string& message);
    /// Adds a sink; returns its id for RemoveSink.
    static int AddSink(Sink sink);
    /// Removes a sink.
    static void RemoveSink(int id);
    /// Turns the standard-error sink on or off (tests keep it on; benchmarks turn it off).
    static void SetConsoleOutput(bool enabled);
    /// Lowest level written to standard error.
    static void SetConsoleLevel(LogLevel level);
};

/// Collects log lines while it lives; tests read them and mark the errors they expect.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Every line captured so far.
    const std::vector<LogEntry>& entries() const { return entries_; }
    /// True when a captured line of `level` contains `text`.
    bool Contains(LogLevel level, const std::string& text) const;
    /// Number of captured lines of `level` containing `text` ("" matches all).
    int Count(LogLevel level, const std::string& text = "") const;
    /// Forgets what was captured.
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int sink_;
};

}  // namespace dw
