/*
 * Sends each log line to standard error, if enabled and severe enough, then to the sinks in order
 * of id. The level shorthands all go through Write, which holds the shared state's mutex while
 * sinks run, so a slow sink delays other threads' lines. LogCapture is such a sink for its
 * lifetime.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace dw {

namespace {

struct LogState {
    std::map<int, Debug::Sink> sinks;
    int nextId = 1;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Info;
    // Lines may come from worker threads (the analytics dependency check reports on one); a sink
    // may itself log, hence recursive.
    std::recursive_mutex mutex;
};

LogState& state() {
    // Built on first use, so static initializers in other files can log too.
    static LogState s;
    return s;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "";
}

}  // namespace

void Debug::Log(const std::string& message) {
    Write(LogLevel::Info, message);
}
void Debug::LogWarning(const std::string& message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(const std::string& message) {
    Write(LogLevel::Error, message);
}

void Debug::Write(LogLevel level, const std::string& message) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Relies on LogLevel being declared in rising severity: at Warning, Info lines skip standard
    // error but still reach the sinks.
    if (s.console && level >= s.consoleLevel) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
    }
    if (s.sinks.empty())
        return;
    LogEntry entry{level, message};
    // For the same reason, a sink added during this loop first hears the next line.
    auto sinks = s.sinks;  // a sink may remove itself
    for (auto& [id, sink] : sinks)
        sink(entry);
}

int Debug::AddSink(Sink sink) {
    std::lock_guard lock(state().mutex);
    int id = state().nextId++;
    state().sinks[id] = std::move(sink);
    return id;
}

void Debug::RemoveSink(int id) {
    std::lock_guard lock(state().mutex);
    // Ids are not reused, so removing one twice does nothing.
    state().sinks.erase(id);
}
void Debug::SetConsoleOutput(bool enabled) {
    state().console = enabled;
}
void Debug::SetConsoleLevel(LogLevel level) {
    state().consoleLevel = level;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor must remove it.
    sink_ = Debug::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() {
    Debug::RemoveSink(sink_);
}

bool LogCapture::Contains(LogLevel level, const std::string& text) const {
    return Count(level, text) > 0;
}

int LogCapture::Count(LogLevel level, const std::string& text) const {
    int n = 0;
    for (const auto& e : entries_) {
        if (e.level == level && e.message.find(text) != std::string::npos)
            ++n;
    }
    return n;
}

}  // namespace dw
