/*
 * Reads the state of live objects for console scripts: a path leads to a GameObject, and from
 * there to its text, its active state or one reflected field, which is printed or compared.
 * One-shot commands look once and fail at once on a mismatch. The two waiting commands hand
 * WatchFrames a callback and a flag that the callback sets, and it runs frames until the flag is
 * true or time is up. Field commands call IsFieldSpec before ReadField, which relies on the dot
 * being there, and both end in JsonMatches as their measure of equality.
 */
#include "engine/ui/ConsoleCheckCommands.h"

#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/AutomationConsole.h"
#include "engine/ui/FrameWatch.h"
#include "engine/ui/Text.h"

namespace dw {

namespace {

// Compares a dumped field with the expected value: numbers with a small tolerance, arrays item by
// item, everything else exactly (a bare word also matches a string).
bool JsonMatches(const Json& actual, const Json& expected) {
    // The tolerance grows with the expected value but has a floor: 200 accepts a difference of
    // 0.02, while 0.5 and 0 both accept 0.0001.
    if (actual.is_number() && expected.is_number())
        return std::abs(actual.get<double>() - expected.get<double>()) <=
               1e-4 * std::max(1.0, std::abs(expected.get<double>()));
    if (actual.is_array() && expected.is_array()) {
        if (actual.size() != expected.size())
            return false;
        for (size_t i = 0; i < actual.size(); ++i) {
            if (!JsonMatches(actual[i], expected[i]))
                return false;
        }
        return true;
    }
    // Only arrays are walked, so numbers inside an object are compared exactly.
    return actual == expected;
}

// A value word of a check: JSON when it parses, else the word as a string.
Json ExpectedValue(const std::string& word) {
    // With exceptions off, a failed parse gives a discarded value instead of throwing. So 88
    // becomes a number and true a boolean, while Door does not parse and stays the string "Door".
    Json expected = Json::parse(word, nullptr, false);
    return expected.is_discarded() ? Json(word) : expected;
}

// What reading a field found: the value, a problem that may pass (the object or its component is
// not there yet), or a problem of the check itself (no such field).
enum class FieldRead { Value, Absent, NoField };

// Reads the reflected field `spec` ("Component.field", "field.sub" reaching into records) of the
// object at `path`.
FieldRead ReadField(const std::string& path, const std::string& spec, Json& value, std::string& problem) {
    GameObject* go = AutomationConsole::FindPath(path, problem);
    if (!go) {
        problem = "unknown path \"" + path + "\": " + problem;
        return FieldRead::Absent;
    }
    // Splits at the first dot; the rest may hold more dots, which the loop below walks one by one.
    size_t dot = spec.find('.');
    std::string type = spec.substr(0, dot);
    Component* component = nullptr;
    // The loop does not stop at a match, so of two components with the same type name the later
    // one is read.
    for (const auto& c : go->components()) {
        if (c->TypeName() == type)
            component = c.get();
    }
    if (!component) {
        problem = "\"" + path + "\" has no " + type;
        return FieldRead::Absent;
    }
    value = DumpObjectFields(*component);
    std::stringstream fields(spec.substr(dot + 1));
    std::string field;
    while (std::getline(fields, field, '.')) {
        // A piece counts as an index only when it is digits to its end, so "2x" and "-1" are
        // looked up as field names instead.
        size_t index = 0;
        auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), index);
        const bool isIndex = error == std::errc() && end == field.data() + field.size() && !field.empty();
        if (value.is_array() && isIndex && index < value.size()) {
            value = Json(value[index]);  // "localPosition.0": an item of a vector or list
        } else if (value.is_object() && value.contains(field)) {
            value = Json(value[field]);
        } else {
            // An index past the end of a list lands here too, so wait-until gives up at once
            // rather than waiting for the list to grow.
            problem = type + " has no field \"" + spec.substr(dot + 1) + "\"";
            return FieldRead::NoField;
        }
    }
    return FieldRead::Value;
}

// Needs text on both sides of the first dot: "Door.open" passes, while "Door", ".open" and "Door."
// fail.
bool IsFieldSpec(ConsoleCall& call, const std::string& spec) {
    size_t dot = spec.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == spec.size())
        return call.Fail("\"" + spec + "\" is not Component.field");
    return true;
}

// Runs frames until `done` reads true after a look, or `seconds` of game time pass; true when done.
bool WatchFrames(ConsoleCall& call, double seconds, std::function<void()> look, const bool& done) {
    // `look` must be what sets `done`, as the loop reads the flag again after each frame. With
    // zero seconds no frame runs.
    Engine& engine = call.engine();
    GameObject* holder = GameObject::Create("AutomationWatch");
    // Keeps the watch alive when a frame loads another scene, so a wait can span a level change.
    engine.scenes().DontDestroyOnLoad(holder);
    Ref<GameObject> watchObject(holder);
    holder->AddComponent<FrameWatch>()->look = std::move(look);
    // The tiny margin keeps a clock that sums to just under the end from costing one more frame.
    double end = Time::unscaledTime() + seconds - 1e-9;
    while (!done && Time::unscaledTime() < end && !engine.QuitRequested())
        engine.RunFrames(1);
    // `look` refers to the caller's locals, so the watch must be gone before this returns. The Ref
    // reads null if something else destroyed it during the frames.
    if (GameObject* go = watchObject.Get())
        Object::DestroyImmediate(go);
    return done;
}

bool WaitText(ConsoleCall& call) {
    double s = 0;
    if (!call.Seconds(3, s))
        return false;
    const std::string path = call[1], wanted = call[2];
    std::string lastSeen;
    bool matched = false;
    // A missing object or Text only skips this look, since it may appear in a later frame.
    // `matched` latches, so a text that reads right for one look is enough.
    auto look = [&] {
        std::string problem;
        GameObject* go = AutomationConsole::FindPath(path, problem);
        Text* text = go ? go->GetComponentInChildren<Text>(true) : nullptr;
        if (!text)
            return;
        lastSeen = text->text();
        matched = matched || lastSeen == wanted;
    };
    // No look is made here before the frames run, unlike in WaitUntil. `lastSeen` stays empty when
    // no Text was found or it read empty, and the message then leaves it out.
    if (!WatchFrames(call, s, look, matched))
        return call.Fail("text of \"" + path + "\" did not read \"" + wanted + "\" within " + call[3] + " s" +
                         (lastSeen.empty() ? "" : " (last \"" + lastSeen + "\")"));
    return true;
}

enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

// Compares whole words, so "<" cannot catch "<=" and the table's order is free. An unknown word
// leaves `op` as it was.
bool ParseOp(const std::string& word, Op& op) {
    static const std::array<std::pair<const char*, Op>, 6> kOps = {{{"==", Op::Equal},
                                                                    {"!=", Op::NotEqual},
                                                                    {"<", Op::Less},
                                                                    {"<=", Op::LessOrEqual},
                                                                    {">", Op::Greater},
                                                                    {">=", Op::GreaterOrEqual}}};
    for (const auto& [name, value] : kOps) {
        if (word == name) {
            op = value;
            return true;
        }
    }
    return false;
}

// True when `actual OP expected` holds; an order needs a number on both sides (equality counts with
// the same tolerance as `expect`). A text that reads as a number ("88" of a speed read-out) counts
// as that number against a number.
bool Holds(const Json& field, Op op, const Json& expected) {
    Json actual = field;
    double number = 0;
    // With 100 expected, the text "88" becomes 88 and `<` holds. Against an expected string the
    // text is left alone and compared as text.
    if (expected.is_number() && field.is_string() &&
        ConsoleCall::ParseNumber(field.get<std::string>(), number))
        actual = number;
    switch (op) {
        case Op::Equal:
            return JsonMatches(actual, expected);
        case Op::NotEqual:
            return !JsonMatches(actual, expected);
        default:
            break;
    }
    // Equality was settled above for values of whatever kind; an order on a field that is no
    // number just does not hold, so the wait goes on.
    if (!actual.is_number())
        return false;
    // WaitUntil has already refused an expected value that is no number for these operators, so
    // this read cannot fail.
    const double a = actual.get<double>(), b = expected.get<double>();
    // Values within the tolerance count as equal: against 100 the margin is 0.01, so 99.995
    // satisfies `<=` but not `<`.
    const bool same = JsonMatches(actual, expected);
    switch (op) {
        case Op::Less:
            return a < b && !same;
        case Op::LessOrEqual:
            return a < b || same;
        case Op::Greater:
            return a > b && !same;
        default:
            return a > b || same;
    }
}

// The words are checked before any frame runs, so a malformed command fails at once instead of
// after its timeout.
bool WaitUntil(ConsoleCall& call) {
    Op op = Op::Equal;
    double s = 0;
    if (!IsFieldSpec(call, call[2]))
        return false;
    if (!ParseOp(call[3], op))
        return call.Fail("\"" + call[3] + "\" is not one of == != < <= > >=");
    const Json expected = ExpectedValue(call[4]);
    if (op != Op::Equal && op != Op::NotEqual && !expected.is_number())
        return call.Fail(call[3] + " needs a number, not \"" + call[4] + "\"");
    if (!call.Seconds(5, s))
        return false;
    const std::string path = call[1], spec = call[2];
    std::string last;
    bool done = false, badField = false;
    auto look = [&] {
        Json value;
        std::string problem;
        FieldRead read = ReadField(path, spec, value, problem);
        // A field that does not exist will not appear by waiting, so it ends the wait, whereas an
        // absent object or component keeps it going.
        badField = read == FieldRead::NoField;
        last = read == FieldRead::Value ? value.dump() : problem;
        // The value must have been read for the condition to hold: `!= true` is not met by an
        // object that is missing.
        done = badField || (read == FieldRead::Value && Holds(value, op, expected));
    };
    // Looks once before any frame, so a condition that already holds costs no game time.
    look();
    if (!done)
        WatchFrames(call, s, look, done);
    // `badField` also sets `done`, so `done` alone does not mean that the condition was met.
    if (badField)
        return call.Fail(last);
    if (!done)
        return call.Fail(spec + " of \"" + path + "\" did not become " + call[3] + " " + call[4] +
                         " within " + call[5] + " s (last " + last + ")");
    return true;
}

// Compares with JsonMatches directly, without the text-to-number step of Holds: a field holding
// the text "88" fails against 88 here, though wait-until with == accepts it.
bool Expect(ConsoleCall& call) {
    if (!call.Object(call[1]) || !IsFieldSpec(call, call[2]))
        return false;
    Json value;
    std::string problem;
    if (ReadField(call[1], call[2], value, problem) != FieldRead::Value)
        return call.Fail(problem);
    Json expected = ExpectedValue(call[3]);
    if (!JsonMatches(value, expected))
        return call.Fail(call[2] + " of \"" + call[1] + "\" is " + value.dump() + ", expected " +
                         expected.dump());
    return true;
}

// A null `wanted` prints the text; otherwise the text must equal it exactly, case and spaces
// included.
bool ReadText(ConsoleCall& call, const std::string* wanted) {
    GameObject* go = call.Object(call[1]);
    if (!go)
        return false;
    Text* text = go->GetComponentInChildren<Text>(true);
    if (!text)
        return call.Fail("\"" + call[1] + "\" has no Text");
    if (!wanted)
        call.out() << text->text() << std::endl;
    else if (text->text() != *wanted)
        return call.Fail("text of \"" + call[1] + "\" is \"" + text->text() + "\", expected \"" + *wanted +
                         "\"");
    return true;
}

}  // namespace

void AddCheckCommands(AutomationConsole& console) {
    console.AddCommand("text PATH", [](ConsoleCall& call) { return ReadText(call, nullptr); });
    console.AddCommand("expect-text PATH TEXT", [](ConsoleCall& call) { return ReadText(call, &call[2]); });
    console.AddCommand("wait-text PATH TEXT SECONDS", WaitText);
    console.AddCommand("expect-active PATH true|false", [](ConsoleCall& call) {
        // Refused here because `want` below would take any other word as false.
        if (call[2] != "true" && call[2] != "false")
            return call.Fail("expect-active takes true or false");
        GameObject* go = call.Object(call[1]);
        if (!go)
            return false;
        bool want = call[2] == "true";
        if (go->activeInHierarchy() != want)
            return call.Fail("\"" + call[1] + "\" is " + (want ? "not active" : "active") + ", expected " +
                             call[2]);
        return true;
    });
    console.AddCommand("expect PATH Component.field VALUE", Expect);
    console.AddCommand("wait-until PATH Component.field OP VALUE SECONDS", WaitUntil);
    console.AddCommand("dump PATH", [](ConsoleCall& call) {
        GameObject* go = call.Object(call[1]);
        if (go)
            call.out() << DumpGameObject(*go, false).dump(2) << std::endl;
        return go != nullptr;
    });
}

}  // namespace dw
