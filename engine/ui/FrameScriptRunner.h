#pragma once

#include <deque>
#include <functional>
#include <iosfwd>
#include <string>

namespace dw {

class AutomationConsole;

/// Runs automation console lines one frame at a time, for a host that owns the frame loop (a
/// browser page gets one call per animation frame and must return in between). Call Step() between
/// two frames. The commands that take frames — wait, frames, wait-text, click, hold and drag —
/// spread over the frames that follow, frame for frame as the console runs them; every other line
/// runs at once through the console (its errors, prints and line numbers are the console's).
class FrameScriptRunner {
public:
    /// A runner feeding `console`; `err` is the console's error stream (failures of the commands
    /// that take frames are written there too).
    FrameScriptRunner(AutomationConsole& console, std::ostream& err);

    /// Queues one script line; lines are numbered from 1 in the order they are added.
    void Add(const std::string& line);
    /// Between frames: lets a running command take its next frame, or runs queued lines until one
    /// takes frames. After a failure or "quit" the queue is dropped.
    void Step();
    /// True while lines are queued or a command is still taking frames.
    bool Busy() const { return bool(running_) || (!lines_.empty() && !failed_ && !finished_); }
    /// True once a line failed.
    bool Failed() const { return failed_; }

private:
    // Starts the line; true when it passed (sets running_ for a command that takes frames).
    bool Begin(const std::string& line, int number);

    AutomationConsole& console_;
    std::ostream& err_;
    std::deque<std::string> lines_;
    int lineNumber_ = 0;
    // The command taking frames: called before each frame, true when it is done.
    std::function<bool()> running_;
    bool failed_ = false;
    bool finished_ = false;
};

}  // namespace dw
