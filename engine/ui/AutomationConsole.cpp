#include "engine/ui/AutomationConsole.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/Behaviour.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace dw {

namespace {

bool ParseNumber(const std::string& word, double& value) {
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return !word.empty() && end && *end == '\0' && std::isfinite(value);
}

// Compares a dumped field with the expected value: numbers with a small tolerance, arrays item by
// item, everything else exactly (a bare word also matches a string).
bool JsonMatches(const Json& actual, const Json& expected) {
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
    return actual == expected;
}

glm::vec2 ScreenCentre(GameObject& go) {
    if (auto* rt = go.transform()->AsRectTransform()) {
        auto corners = rt->GetWorldCorners();
        return glm::vec2(corners[0] + corners[2]) * 0.5f;
    }
    return glm::vec2(go.transform()->position());
}

// Looks at a text every frame after LateUpdate, before the frame's end-of-frame work: a scene
// switched away at the end of a frame still shows its last text to the watch.
class TextWatch : public Behaviour {
public:
    std::string path;
    std::string wanted;
    std::string lastSeen;
    bool matched = false;
    void LateUpdate() override {
        std::string problem;
        GameObject* go = AutomationConsole::FindPath(path, problem);
        Text* text = go ? go->GetComponentInChildren<Text>(true) : nullptr;
        if (!text)
            return;
        lastSeen = text->text();
        matched = matched || lastSeen == wanted;
    }
};

}  // namespace

AutomationConsole::AutomationConsole(Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {}

std::vector<std::string> AutomationConsole::Tokenize(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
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
    if (any || !word.empty())
        words.push_back(word);
    return words;
}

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
        if (size_t open = part.find('['); open != std::string::npos && part.back() == ']') {
            name = part.substr(0, open);
            double n = 0;
            if (!ParseNumber(part.substr(open + 1, part.size() - open - 2), n) || n < 0) {
                problem = "bad index in \"" + part + "\"";
                return nullptr;
            }
            index = static_cast<int>(n);
        }
        found = nullptr;
        int seen = 0;
        for (GameObject* c : candidates) {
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
    if (!found)
        problem = "empty path";
    return found;
}

bool AutomationConsole::Fail(int lineNumber, const std::string& reason) {
    err_ << "line " << lineNumber << ": " << reason << std::endl;
    return false;
}

bool AutomationConsole::Execute(const std::string& line, int n) {
    std::vector<std::string> w = Tokenize(line);
    if (w.empty() || w[0][0] == '#')
        return true;
    const std::string& command = w[0];
    auto needs = [&](size_t count, const char* usage) {
        if (w.size() == count)
            return true;
        Fail(n, std::string("usage: ") + usage);
        return false;
    };
    auto object = [&](const std::string& path) -> GameObject* {
        std::string problem;
        GameObject* go = FindPath(path, problem);
        if (!go)
            Fail(n, "unknown path \"" + path + "\": " + problem);
        return go;
    };
    auto seconds = [&](const std::string& word, double& value) {
        if (ParseNumber(word, value) && value >= 0)
            return true;
        Fail(n, "\"" + word + "\" is not a number of seconds");
        return false;
    };
    InputSystem* input = InputSystem::Current();

    if (command == "wait") {
        double s = 0;
        if (!needs(2, "wait SECONDS") || !seconds(w[1], s))
            return false;
        engine_.RunSeconds(s);
    } else if (command == "frames") {
        double f = 0;
        if (!needs(2, "frames N"))
            return false;
        if (!ParseNumber(w[1], f) || f < 0 || f != std::floor(f))
            return Fail(n, "\"" + w[1] + "\" is not a whole number of frames");
        engine_.RunFrames(static_cast<int>(f));
    } else if (command == "click" || command == "hold" || command == "drag") {
        bool drag = command == "drag", hold = command == "hold";
        if (drag   ? !needs(5, "drag PATH DX DY SECONDS")
            : hold ? !needs(3, "hold PATH SECONDS")
                   : !needs(2, "click PATH"))
            return false;
        GameObject* go = object(w[1]);
        double dx = 0, dy = 0, s = 0;
        if (!go)
            return false;
        if (drag && (!ParseNumber(w[2], dx) || !ParseNumber(w[3], dy)))
            return Fail(n, "drag needs numbers DX DY");
        if ((drag || hold) && !seconds(w[drag ? 4 : 2], s))
            return false;
        if (!go->activeInHierarchy())
            return Fail(n, "\"" + w[1] + "\" is not active");
        if (!input)
            return Fail(n, "no input layer to press with");
        glm::vec2 at = ScreenCentre(*go);
        input->SimulatePointerDown(kPointerId, at);
        engine_.RunFrames(1);
        if (drag) {
            int steps = std::max(1, static_cast<int>(std::lround(s / engine_.config().fixedFrameSeconds)));
            glm::vec2 delta(static_cast<float>(dx), static_cast<float>(dy));
            for (int i = 1; i <= steps; ++i) {
                input->SimulatePointerMove(kPointerId,
                                           at + delta * (static_cast<float>(i) / static_cast<float>(steps)));
                engine_.RunFrames(1);
            }
            at += delta;
        } else if (hold) {
            engine_.RunSeconds(s);
        }
        input->SimulatePointerUp(kPointerId, at);
        engine_.RunFrames(1);
    } else if (command == "press" || command == "release") {
        if (!needs(2, "press KEY / release KEY"))
            return false;
        auto key = KeyCodeFromName(w[1]);
        if (!key)
            return Fail(n, "unknown key \"" + w[1] + "\"");
        if (!input)
            return Fail(n, "no input layer to press with");
        if (command == "press")
            input->SimulateKeyDown(*key);
        else
            input->SimulateKeyUp(*key);
    } else if (command == "text" || command == "expect-text") {
        bool check = command == "expect-text";
        if (check ? !needs(3, "expect-text PATH TEXT") : !needs(2, "text PATH"))
            return false;
        GameObject* go = object(w[1]);
        if (!go)
            return false;
        Text* text = go->GetComponentInChildren<Text>(true);
        if (!text)
            return Fail(n, "\"" + w[1] + "\" has no Text");
        if (!check)
            out_ << text->text() << std::endl;
        else if (text->text() != w[2])
            return Fail(n, "text of \"" + w[1] + "\" is \"" + text->text() + "\", expected \"" + w[2] + "\"");
    } else if (command == "wait-text") {
        double s = 0;
        if (!needs(4, "wait-text PATH TEXT SECONDS") || !seconds(w[3], s))
            return false;
        GameObject* holder = GameObject::Create("AutomationTextWatch");
        engine_.scenes().DontDestroyOnLoad(holder);
        Ref<GameObject> watchObject(holder);
        auto* watch = holder->AddComponent<TextWatch>();
        watch->path = w[1];
        watch->wanted = w[2];
        double end = Time::unscaledTime() + s - 1e-9;
        bool matched = false;
        std::string lastSeen;
        while (Time::unscaledTime() < end && !engine_.QuitRequested()) {
            engine_.RunFrames(1);
            matched = watch->matched;
            lastSeen = watch->lastSeen;
            if (matched)
                break;
        }
        if (GameObject* go = watchObject.Get())
            Object::DestroyImmediate(go);
        if (!matched)
            return Fail(n, "text of \"" + w[1] + "\" did not read \"" + w[2] + "\" within " + w[3] + " s" +
                               (lastSeen.empty() ? "" : " (last \"" + lastSeen + "\")"));
    } else if (command == "expect-active") {
        if (!needs(3, "expect-active PATH true|false"))
            return false;
        if (w[2] != "true" && w[2] != "false")
            return Fail(n, "expect-active takes true or false");
        GameObject* go = object(w[1]);
        if (!go)
            return false;
        bool want = w[2] == "true";
        if (go->activeInHierarchy() != want)
            return Fail(n, "\"" + w[1] + "\" is " + (want ? "not active" : "active") + ", expected " + w[2]);
    } else if (command == "expect") {
        if (!needs(4, "expect PATH Component.field VALUE"))
            return false;
        GameObject* go = object(w[1]);
        if (!go)
            return false;
        size_t dot = w[2].find('.');
        if (dot == std::string::npos)
            return Fail(n, "\"" + w[2] + "\" is not Component.field");
        std::string type = w[2].substr(0, dot);
        Component* component = nullptr;
        for (const auto& c : go->components()) {
            if (c->TypeName() == type)
                component = c.get();
        }
        if (!component)
            return Fail(n, "\"" + w[1] + "\" has no " + type);
        Json value = DumpObjectFields(*component);
        std::stringstream fields(w[2].substr(dot + 1));
        std::string field;
        while (std::getline(fields, field, '.')) {
            if (!value.is_object() || !value.contains(field))
                return Fail(n, type + " has no field \"" + w[2].substr(dot + 1) + "\"");
            value = Json(value[field]);
        }
        Json expected = Json::parse(w[3], nullptr, false);
        if (expected.is_discarded())
            expected = w[3];
        if (!JsonMatches(value, expected))
            return Fail(n,
                        w[2] + " of \"" + w[1] + "\" is " + value.dump() + ", expected " + expected.dump());
    } else if (command == "dump") {
        if (!needs(2, "dump PATH"))
            return false;
        GameObject* go = object(w[1]);
        if (!go)
            return false;
        out_ << DumpGameObject(*go, false).dump(2) << std::endl;
    } else if (command == "screenshot") {
        if (!needs(2, "screenshot FILE"))
            return false;
        auto* render = engine_.GetModule<RenderSystem>();
        std::string problem = render ? "" : "no renderer";
        if (!render || !render->SaveScreenshot(w[1], problem))
            return Fail(n, "screenshot \"" + w[1] + "\" failed: " + problem);
    } else if (command == "quit") {
        finished_ = true;
    } else {
        return Fail(n, "unknown command \"" + command + "\"");
    }
    if (engine_.QuitRequested())
        finished_ = true;
    return true;
}

int AutomationConsole::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (!finished_ && std::getline(script, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!Execute(line, number))
            return 1;
    }
    return 0;
}

int AutomationConsole::RunFile(const std::string& file) {
    if (file == "-")
        return Run(std::cin);
    std::ifstream in(file);
    if (!in) {
        err_ << file << ": cannot open the script" << std::endl;
        return 1;
    }
    return Run(in);
}

}  // namespace dw
