/*
 * Turns console words into simulated pointer and key events. Click, hold and drag share Press,
 * which runs the frames for a whole gesture itself, from touch to lift. The key and finger
 * commands only send their event and run no frame, so a script can combine several before time
 * moves on. Finger positions live in a map shared by the three touch commands, which must come in
 * the order down, move, up for a given id.
 */
#include "engine/ui/ConsoleInputCommands.h"

#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/AutomationConsole.h"
#include "engine/ui/RectTransform.h"

namespace dw {

// For a RectTransform this is the midpoint of corners 0 and 2: (100, 50) and (300, 90) give (200,
// 70). Other objects use the x and y of their position as they are, with no camera projection.
glm::vec2 ScreenCentre(GameObject& go) {
    if (auto* rt = dynamic_cast<RectTransform*>(go.transform())) {
        auto corners = rt->GetWorldCorners();
        return glm::vec2(corners[0] + corners[2]) * 0.5f;
    }
    return glm::vec2(go.transform()->position());
}

namespace {

// The console's own finger (kPointerId) goes down on the object's centre for a frame, then moves
// by `delta` over `seconds` (a drag) or stays for `seconds`, and lifts where it ended.
bool Press(ConsoleCall& call, const std::string& path, glm::vec2 delta, double seconds, bool drag) {
    GameObject* go = call.ActiveObject(path);
    InputSystem* input = go ? call.Input() : nullptr;
    if (!input)
        return false;
    Engine& engine = call.engine();
    // The centre is taken once, before any frame runs, so the gesture does not follow an object
    // that moves, and `go` is not used again if a frame destroys it.
    glm::vec2 at = ScreenCentre(*go);
    input->SimulatePointerDown(AutomationConsole::kPointerId, at);
    // The touch gets a frame of its own, so it is not merged with the first move or the lift.
    engine.RunFrames(1);
    if (drag) {
        // One move per frame: half a second at 0.02 s frames makes 25 steps. At least one step is
        // made, so a drag of zero seconds still moves.
        int steps = std::max(1, static_cast<int>(std::lround(seconds / engine.config().fixedFrameSeconds)));
        for (int i = 1; i <= steps; ++i) {
            // Worked out from the start point rather than step by step, so rounding does not add
            // up and the last move lands on the full delta.
            input->SimulatePointerMove(AutomationConsole::kPointerId,
                                       at + delta * (static_cast<float>(i) / static_cast<float>(steps)));
            engine.RunFrames(1);
        }
        at += delta;
    } else {
        engine.RunSeconds(seconds);
    }
    input->SimulatePointerUp(AutomationConsole::kPointerId, at);
    // Lets the lift be handled before the next command starts.
    engine.RunFrames(1);
    return true;
}

// The key stays down after "press" until a "release" of the same key, so several can be held
// together.
bool Key(ConsoleCall& call, bool down) {
    auto key = KeyCodeFromName(call[1]);
    if (!key)
        return call.Fail("unknown key \"" + call[1] + "\"");
    InputSystem* input = call.Input();
    if (!input)
        return false;
    if (down)
        input->SimulateKeyDown(*key);
    else
        input->SimulateKeyUp(*key);
    return true;
}

// Where each of the script's fingers touches, by finger id, while it is down.
using Fingers = std::map<int, glm::vec2>;

// Reads the finger id of word 1; `down` says whether the finger must be touching or lifted.
bool Finger(ConsoleCall& call, const Fingers& fingers, bool down, int& finger) {
    long long id = 0;
    if (!call.WholeNumber(1, 0, AutomationConsole::kFingers - 1, "finger ids", id))
        return false;
    finger = static_cast<int>(id);
    // One comparison serves both cases: touch-down needs the id to be absent from the map, while
    // touch-move and touch-up need it to be present.
    if (fingers.contains(finger) != down)
        return call.Fail("finger " + call[1] + (down ? " is not down" : " is already down"));
    return true;
}

void AddFingerCommands(AutomationConsole& console) {
    // The commands outlive this function, so their handlers share ownership of the map.
    auto fingers = std::make_shared<Fingers>();
    console.AddCommand("touch-down ID PATH", [fingers](ConsoleCall& call) {
        int finger = 0;
        if (!Finger(call, *fingers, false, finger))
            return false;
        GameObject* go = call.ActiveObject(call[2]);
        InputSystem* input = go ? call.Input() : nullptr;
        if (!input)
            return false;
        // Recorded only after the object and the input are found, so a failed touch-down leaves
        // the id free to try again.
        glm::vec2 at = ScreenCentre(*go);
        (*fingers)[finger] = at;
        input->SimulatePointerDown(AutomationConsole::kFingerPointerBase + finger, at);
        return true;
    });
    console.AddCommand("touch-move ID DX DY", [fingers](ConsoleCall& call) {
        int finger = 0;
        double dx = 0, dy = 0;
        if (!Finger(call, *fingers, true, finger) ||
            !call.Number(2, -ConsoleCall::kMaxPixels, ConsoleCall::kMaxPixels, "pixels", dx) ||
            !call.Number(3, -ConsoleCall::kMaxPixels, ConsoleCall::kMaxPixels, "pixels", dy))
            return false;
        InputSystem* input = call.Input();
        if (!input)
            return false;
        // A reference into the map, so moves add up: two moves of 10 pixels put the finger 20
        // pixels from where it went down.
        glm::vec2& at = (*fingers)[finger];
        at += glm::vec2(static_cast<float>(dx), static_cast<float>(dy));
        input->SimulatePointerMove(AutomationConsole::kFingerPointerBase + finger, at);
        return true;
    });
    console.AddCommand("touch-up ID", [fingers](ConsoleCall& call) {
        int finger = 0;
        if (!Finger(call, *fingers, true, finger))
            return false;
        InputSystem* input = call.Input();
        if (!input)
            return false;
        // Lifts at the last recorded position, which must be read before the entry is erased.
        // Erasing frees the id for another touch-down.
        input->SimulatePointerUp(AutomationConsole::kFingerPointerBase + finger, (*fingers)[finger]);
        fingers->erase(finger);
        return true;
    });
}

}  // namespace

void AddInputCommands(AutomationConsole& console) {
    // A click is a hold of zero seconds: down, a frame, up, a frame.
    console.AddCommand("click PATH", [](ConsoleCall& call) { return Press(call, call[1], {}, 0.0, false); });
    console.AddCommand("hold PATH SECONDS", [](ConsoleCall& call) {
        double s = 0;
        return call.Seconds(2, s) && Press(call, call[1], {}, s, false);
    });
    console.AddCommand("drag PATH DX DY SECONDS", [](ConsoleCall& call) {
        double dx = 0, dy = 0, s = 0;
        // The numbers are checked before Press, so a bad word fails before the pointer goes down.
        if (!call.Number(2, -ConsoleCall::kMaxPixels, ConsoleCall::kMaxPixels, "pixels", dx) ||
            !call.Number(3, -ConsoleCall::kMaxPixels, ConsoleCall::kMaxPixels, "pixels", dy) ||
            !call.Seconds(4, s))
            return false;
        return Press(call, call[1], glm::vec2(static_cast<float>(dx), static_cast<float>(dy)), s, true);
    });
    console.AddCommand("press KEY", [](ConsoleCall& call) { return Key(call, true); });
    console.AddCommand("release KEY", [](ConsoleCall& call) { return Key(call, false); });
    AddFingerCommands(console);
}

}  // namespace dw
