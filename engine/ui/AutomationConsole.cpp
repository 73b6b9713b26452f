/*
 * Runs a script against the engine line by line: RunFile picks the source, Run reads it, and
 * Execute splits a line with Tokenize, finds its first word in the command table and calls that
 * handler with a ConsoleCall. The constructor fills the table, and the usage text doubles as the
 * rule for how many words a line needs. The first failing line ends the script with 1, while the
 * finished flag, set by the quit command or the engine's own quit request, ends it with 0.
 */
#include "engine/ui/AutomationConsole.h"

#include <charconv>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ConsoleAudioCommands.h"
#include "engine/ui/ConsoleCheckCommands.h"
#include "engine/ui/ConsoleDriver.h"
#include "engine/ui/ConsoleInputCommands.h"

namespace dw {

// The table is keyed by command name, so a later group that adds an existing name replaces the
// earlier command.
AutomationConsole::AutomationConsole(Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {
    AddTimingCommands();
    AddInputCommands(*this);
    AddCheckCommands(*this);
    AddAudioCommands(*this);
    ConsoleDriver::AddCommands(*this);
}

// The usage goes through the same Tokenize as script lines, so its word count compares directly
// with theirs: "wait SECONDS" gives 2, the name included. A usage without words adds nothing.
void AutomationConsole::AddCommand(const std::string& usage, Handler handler) {
    std::vector<std::string> words;
    std::string problem;
    Tokenize(usage, words, problem);
    if (words.empty())
        return;
    commands_[words[0]] = Command{usage, words.size(), std::move(handler)};
}

void AutomationConsole::AddTimingCommands() {
    AddCommand("wait SECONDS", [](ConsoleCall& call) {
        double s = 0;
        if (!call.Seconds(1, s))
            return false;
        call.engine().RunSeconds(s);
        return true;
    });
    AddCommand("frames N", [](ConsoleCall& call) {
        long long frames = 0;
        if (!call.WholeNumber(1, 0, ConsoleCall::kMaxFrames, "frames", frames))
            return false;
        // The range check caps the count at 1000000, so narrowing it to int loses nothing.
        call.engine().RunFrames(static_cast<int>(frames));
        return true;
    });
    AddCommand("screenshot FILE", [](ConsoleCall& call) {
        auto* render = call.engine().GetModule<RenderSystem>();
        // The preset reason is printed when there is no renderer, because the null test skips the
        // SaveScreenshot call.
        std::string problem = render ? "" : "no renderer";
        if (!render || !render->SaveScreenshot(call[1], problem))
            return call.Fail("screenshot \"" + call[1] + "\" failed: " + problem);
        return true;
    });
    AddCommand("echo TEXT", [](ConsoleCall& call) {
        call.out() << call[1] << std::endl;
        return true;
    });
    // Only raises the flag: the line itself still passes, and Run stops before it reads another.
    // The captured pointer stays good because the console cannot be copied.
    AddCommand("quit", [this](ConsoleCall&) {
        finished_ = true;
        return true;
    });
}

// Quotes toggle a mode and are dropped, so they may sit inside a word: a"b c"d becomes the single
// word ab cd. There is no escape for a quote character.
bool AutomationConsole::Tokenize(const std::string& line, std::vector<std::string>& words,
                                 std::string& problem) {
    words.clear();
    std::string word;
    // Remembers that the current word had a quote, so that "" yields an empty word instead of
    // vanishing.
    bool quoted = false, any = false;
    size_t openedAt = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            quoted = !quoted;
            openedAt = i;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any || !word.empty())
                words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
        }
    }
    if (quoted) {
        problem = "unclosed quote at column " + std::to_string(openedAt + 1);
        return false;
    }
    if (any || !word.empty())
        words.push_back(word);
    return true;
}

// Walks the path one name at a time, with the candidates starting as the roots of the loaded
// scenes and becoming the children of each match. An index on the first name therefore counts
// across those scenes together.
GameObject* AutomationConsole::FindPath(const std::string& path, std::string& problem) {
    std::vector<GameObject*> candidates;
    for (Scene* scene : Engine::Current().scenes().LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects())
            candidates.push_back(root);
    }
    GameObject* found = nullptr;
    std::string walked;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        std::string name = part;
        int index = 0;
        // A part is read as indexed only if it ends in ']'; in "Row[2]" the digits between the
        // brackets give index 2 and the name is "Row". Without brackets the index stays 0, the
        // first match.
        if (size_t open = part.find('['); open != std::string::npos && part.back() == ']') {
            name = part.substr(0, open);
            const char* first = part.data() + open + 1;
            const char* last = part.data() + part.size() - 1;
            auto [end, error] = std::from_chars(first, last, index);
            if (error == std::errc::result_out_of_range) {
                problem = "index out of range in \"" + part + "\"";
                return nullptr;
            }
            // The number must fill the brackets exactly, so "[]", "[1x]" and "[-1]" are refused.
            if (error != std::errc() || end != last || first == last || index < 0) {
                problem = "bad index in \"" + part + "\"";
                return nullptr;
            }
        }
        found = nullptr;
        int seen = 0;
        for (GameObject* c : candidates) {
            // The counter moves only on equal names, thanks to the short circuit: for "Row[1]"
            // among Row, Icon, Row, the first Row raises it to 1, Icon is passed over and the last
            // Row matches.
            if (c->name() == name && seen++ == index) {
                found = c;
                break;
            }
        }
        if (!found) {
            problem = "no object \"" + part + "\"" +
                      (walked.empty() ? " at a scene root" : " under \"" + walked + "\"");
            return nullptr;
        }
        walked = walked.empty() ? part : walked + "/" + part;
        candidates.clear();
        for (const auto& child : found->children())
            candidates.push_back(child.get());
    }
    // Reached with nothing found only when the path had no parts, since a failed lookup returns
    // inside the loop.
    if (!found)
        problem = "empty path";
    return found;
}

// Blank lines and lines whose first visible character is '#' pass without running anything. A '#'
// later in a line is ordinary text.
bool AutomationConsole::Execute(const std::string& line, int n) {
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#')
        return true;
    std::vector<std::string> w;
    std::string problem;
    // The call keeps a reference to the word list, so it can be made while the list is empty,
    // report a tokenizing error, and later show the handler the filled words.
    ConsoleCall call(engine_, out_, err_, w, n);
    if (!Tokenize(line, w, problem))
        return call.Fail(problem);
    auto command = commands_.find(w[0]);
    if (command == commands_.end())
        return call.Fail("unknown command \"" + w[0] + "\"");
    const Command& c = command->second;
    // The count must match exactly, which lets handlers index their words without checking. For
    // "wait 1 2" the usage has 2 words, so "2" is reported as trailing.
    if (w.size() < c.words)
        return call.Fail("usage: " + c.usage);
    if (w.size() > c.words) {
        std::string extra;
        for (size_t i = c.words; i < w.size(); ++i)
            extra += (extra.empty() ? "" : " ") + w[i];
        return call.Fail("trailing words \"" + extra + "\"; usage: " + c.usage);
    }
    try {
        if (!c.run(call))
            return false;
    } catch (const std::exception& e) {
        // A word the libraries refuse (text that is not UTF-8 in a JSON value) fails its line.
        return call.Fail(std::string("cannot run \"") + w[0] + "\": " + e.what());
    }
    // Looked at only after the command passed, so a failing line still ends the script with 1 even
    // if the game asked to quit meanwhile.
    if (engine_.QuitRequested())
        finished_ = true;
    return true;
}

int AutomationConsole::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (!finished_ && std::getline(script, line)) {
        ++number;
        // Drops the carriage return of CRLF line ends; Tokenize does not split on it, so "quit"
        // would otherwise be an unknown command.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!Execute(line, number))
            return 1;
    }
    // Reading stops alike at the end and on a stream error; only the error sets bad, and it
    // concerns the line after the last one counted.
    if (script.bad()) {
        err_ << "line " << number + 1 << ": the script could not be read" << std::endl;
        return 1;
    }
    return 0;
}

int AutomationConsole::RunFile(const std::string& file) {
    if (file == "-")
        return Run(std::cin);
    std::error_code ec;
    // Tested before opening, because some platforms open a folder as a stream and fail only on
    // reading. The error code overload keeps the test from throwing.
    if (std::filesystem::is_directory(file, ec)) {
        err_ << "line 1: \"" << file << "\" is a folder, not a script" << std::endl;
        return 1;
    }
    std::ifstream in(file);
    if (!in) {
        err_ << "line 1: cannot open the script \"" << file << "\"" << std::endl;
        return 1;
    }
    return Run(in);
}

}  // namespace dw
