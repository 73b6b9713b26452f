#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace dw {

class Engine;
class GameObject;

/// Drives a running game from a script, one command a line (see docs/automation.md): waits,
/// clicks, drags and holds on UI objects by path, keys, reads and checks of texts, activity and
/// fields, dumps, screenshots and quitting. A failed check, an unknown path or an unknown command
/// prints "line N: reason" to the error stream and ends the script with exit code 1.
class AutomationConsole {
public:
    /// Pointer id the console's clicks, drags and holds use (clear of real fingers).
    static constexpr int kPointerId = 90;

    AutomationConsole(Engine& engine, std::ostream& out, std::ostream& err);
    /// Runs every line of `script`; returns 0 when all passed (or at quit), 1 on the first failure.
    int Run(std::istream& script);
    /// Runs the script in `file` ("-" for standard input); an unreadable file gives exit code 1.
    int RunFile(const std::string& file);
    /// Runs one line; false with the reason printed when it fails. Sets `quit` on "quit".
    bool Execute(const std::string& line, int lineNumber);
    /// True once "quit" ran or the game asked to quit.
    bool finished() const { return finished_; }

    /// The object at `path`: names from a scene root joined by '/', "name[i]" picking the i-th of
    /// equal names (from 0). Null with `problem` set when there is none.
    static GameObject* FindPath(const std::string& path, std::string& problem);
    /// Splits a line into words; double quotes keep spaces inside one word.
    static std::vector<std::string> Tokenize(const std::string& line);

private:
    bool Fail(int lineNumber, const std::string& reason);

    Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    bool finished_ = false;
};

}  // namespace dw
