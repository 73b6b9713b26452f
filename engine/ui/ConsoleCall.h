#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace dw {

class Engine;
class GameObject;
class InputSystem;

/// One command line of the automation console as its handler sees it: the words, the line number
/// and the checks every command shares, each printing "line N: reason" when it fails.
class ConsoleCall {
public:
    /// Longest time a command may run or wait, in seconds of game time.
    static constexpr double kMaxSeconds = 3600.0;
    /// Most frames one command may run.
    static constexpr long long kMaxFrames = 1000000;
    /// Largest pointer movement a command may ask for, in screen pixels either way.
    static constexpr double kMaxPixels = 100000.0;

    /// A call of the line `words` (the command first) numbered `line`.
    ConsoleCall(Engine& engine, std::ostream& out, std::ostream& err, const std::vector<std::string>& words,
                int line);

    /// The `i`-th word of the line (0 is the command).
    const std::string& operator[](size_t i) const { return words_[i]; }
    /// The line's number in the script, from 1.
    int line() const { return line_; }
    /// The engine the script drives.
    Engine& engine() const { return engine_; }
    /// Where the command prints what it reads.
    std::ostream& out() const { return out_; }

    /// Prints "line N: reason" to the error stream; returns false, so `return call.Fail(...)`.
    bool Fail(const std::string& reason) const;
    /// The object at `path`, or null after failing with "unknown path".
    GameObject* Object(const std::string& path) const;
    /// The object at `path` if it is active in the hierarchy, or null after failing.
    GameObject* ActiveObject(const std::string& path) const;
    /// Reads word `i` as seconds from 0 to kMaxSeconds, or fails.
    bool Seconds(size_t i, double& value) const;
    /// Reads word `i` as a number from `min` to `max`, or fails naming `what` ("pixels").
    bool Number(size_t i, double min, double max, const char* what, double& value) const;
    /// Reads word `i` as a whole number from `min` to `max`, or fails naming `what` ("frames").
    bool WholeNumber(size_t i, long long min, long long max, const char* what, long long& value) const;
    /// The input layer, or null after failing when the engine runs without one.
    InputSystem* Input() const;

    /// Reads `word` as a finite number; false for anything else.
    static bool ParseNumber(const std::string& word, double& value);

private:
    Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    const std::vector<std::string>& words_;
    int line_;
};

}  // namespace dw
