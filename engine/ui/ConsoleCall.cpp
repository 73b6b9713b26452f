/*
 * Gives command handlers their shared argument checks. Each check prints its own reason through
 * Fail and returns false or null, so a handler just returns false and the line gets one message.
 * Words are indexed without a bounds check, which relies on the console having matched the word
 * count first.
 */
#include "engine/ui/ConsoleCall.h"

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/AutomationConsole.h"

namespace dw {

namespace {

// Stream formatting drops trailing zeros, so a limit reads 3600 and not 3600.000000 as
// std::to_string would give.
std::string Shown(double value) {
    std::ostringstream s;
    s << value;
    return s.str();
}

}  // namespace

ConsoleCall::ConsoleCall(Engine& engine, std::ostream& out, std::ostream& err,
                         const std::vector<std::string>& words, int line)
    : engine_(engine), out_(out), err_(err), words_(words), line_(line) {}

// The whole word must be used up: "12px" stops at the p and is refused. The empty word needs its
// own test, since its end is also the terminator. Infinity, NaN and overflowing words such as
// "1e999" fail the finite test.
bool ConsoleCall::ParseNumber(const std::string& word, double& value) {
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return !word.empty() && end && *end == '\0' && std::isfinite(value);
}

bool ConsoleCall::Fail(const std::string& reason) const {
    err_ << "line " << line_ << ": " << reason << std::endl;
    return false;
}

GameObject* ConsoleCall::Object(const std::string& path) const {
    std::string problem;
    GameObject* go = AutomationConsole::FindPath(path, problem);
    if (!go)
        Fail("unknown path \"" + path + "\": " + problem);
    return go;
}

GameObject* ConsoleCall::ActiveObject(const std::string& path) const {
    GameObject* go = Object(path);
    // A null object has already been reported by Object, so only the inactive case prints here.
    if (go && !go->activeInHierarchy()) {
        Fail("\"" + path + "\" is not active");
        return nullptr;
    }
    return go;
}

// Both limits are allowed. The value is written before the range test, so after a failure it may
// hold an out-of-range number.
bool ConsoleCall::Number(size_t i, double min, double max, const char* what, double& value) const {
    const std::string& word = words_[i];
    if (!ParseNumber(word, value))
        return Fail("\"" + word + "\" is not a number of " + what);
    if (value < min || value > max)
        return Fail("\"" + word + "\" is out of range: " + what + " from " + Shown(min) + " to " +
                    Shown(max));
    return true;
}

bool ConsoleCall::Seconds(size_t i, double& value) const {
    return Number(i, 0.0, kMaxSeconds, "seconds", value);
}

bool ConsoleCall::WholeNumber(size_t i, long long min, long long max, const char* what,
                              long long& value) const {
    const std::string& word = words_[i];
    double number = 0;
    // Parsed as a floating-point number first, so "1e3" is accepted as 1000 while "2.5" is
    // refused.
    if (!ParseNumber(word, number) || number != std::floor(number))
        return Fail("\"" + word + "\" is not a whole number of " + what);
    if (number < static_cast<double>(min) || number > static_cast<double>(max))
        return Fail("\"" + word + "\" is out of range: " + what + " from " + std::to_string(min) + " to " +
                    std::to_string(max));
    // Converted only after the range test, because casting a double that does not fit is
    // undefined. On failure the caller's value stays untouched.
    value = static_cast<long long>(number);
    return true;
}

InputSystem* ConsoleCall::Input() const {
    InputSystem* input = InputSystem::Current();
    if (!input)
        Fail("no input layer to press with");
    return input;
}

}  // namespace dw
