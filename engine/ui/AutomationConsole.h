#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/ConsoleCall.h"

namespace dw {

class Engine;
class GameObject;

/// Drives a running game from a script, one command a line (see docs/automation.md): waits,
/// clicks, drags, holds and fingers on UI objects by path, keys, reads and checks of texts,
/// activity and fields, dumps, screenshots and quitting. A failed check, an unknown path, a
/// malformed line or an unknown command prints "line N: reason" to the error stream and ends the
/// script with exit code 1.
class AutomationConsole {
public:
    /// Pointer id the console's clicks, drags and holds use (clear of real fingers).
    static constexpr int kPointerId = 90;
    /// Pointer id of the script's finger 0 of touch-down; finger i is kFingerPointerBase + i.
    static constexpr int kFingerPointerBase = 100;
    /// Number of fingers a script can hold down at once (ids 0 to kFingers - 1).
    static constexpr int kFingers = 10;

    /// Runs one command line: true when it passed, false after `call.Fail`.
    using Handler = std::function<bool(ConsoleCall& call)>;

    /// Makes a console over `engine` with the built-in commands; it writes prints to `out` and
    /// failures to `err`.
    AutomationConsole(Engine& engine, std::ostream& out, std::ostream& err);
    AutomationConsole(const AutomationConsole&) = delete;
    AutomationConsole& operator=(const AutomationConsole&) = delete;

    /// Adds (or replaces) a command. `usage` is its synopsis, e.g. "drag PATH DX DY SECONDS": the
    /// first word is the command's name and the number of words is the number the line must have.
    void AddCommand(const std::string& usage, Handler handler);
    /// Runs every line of `script`; returns 0 when all passed (or at quit), 1 on the first failure.
    int Run(std::istream& script);
    /// Runs the script in `file` ("-" for standard input); an unreadable file or a folder gives
    /// exit code 1.
    int RunFile(const std::string& file);
    /// Runs one line; false with the reason printed when it fails. Sets `finished` on "quit".
    bool Execute(const std::string& line, int lineNumber);
    /// True once "quit" ran or the game asked to quit.
    bool finished() const { return finished_; }

    /// The object at `path`: names from a scene root joined by '/', "name[i]" picking the i-th of
    /// equal names (from 0). Null with `problem` set when there is none.
    static GameObject* FindPath(const std::string& path, std::string& problem);
    /// Splits a line into words; double quotes keep spaces inside one word. False with `problem`
    /// set when a quote is left open.
    static bool Tokenize(const std::string& line, std::vector<std::string>& words, std::string& problem);

private:
    struct Command {
        std::string usage;
        size_t words = 1;
        Handler run;
    };

    void AddTimingCommands();

    Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Command> commands_;
    bool finished_ = false;
};

}  // namespace dw
