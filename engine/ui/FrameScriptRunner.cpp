/*
 * Runs script lines from a host's frame loop without blocking it. Step takes lines off the queue
 * and Begin either hands a line to the console or, for a command that takes frames, stores a
 * closure in running_. Each later Step calls that closure once before its frame, and the next line
 * starts only when it returns true. The closures keep their own progress in captured or shared
 * state. A failure or the console's finish drops the lines still queued.
 */
#include "engine/ui/FrameScriptRunner.h"

#include <cmath>
#include <memory>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/AutomationConsole.h"
#include "engine/ui/ConsoleCall.h"
#include "engine/ui/ConsoleInputCommands.h"
#include "engine/ui/FrameWatch.h"
#include "engine/ui/Text.h"

namespace dw {

namespace {

// A finger that goes down on `at`, then moves through `moves` (one a frame) or stays down for
// `holdSeconds`, and lifts where it ended: called once before each frame, as the console's click,
// hold and drag run them; true once the finger is up and its frame has run.
std::function<bool()> Press(InputSystem* input, Engine& engine, glm::vec2 at, std::vector<glm::vec2> moves,
                            double holdSeconds) {
    // Progress of one simulated press. It is held by shared_ptr because std::function copies its
    // callable, and the copies must advance the same finger.
    struct Finger {
        enum class Phase { Down, Moving, Holding, Up, Done } phase = Phase::Down;
        glm::vec2 at;
        std::vector<glm::vec2> moves;
        size_t next = 0;
        double holdSeconds = 0, end = 0;
    };
    auto f = std::make_shared<Finger>();
    f->at = at;
    f->moves = std::move(moves);
    f->holdSeconds = holdSeconds;
    return [f, input, &engine] {
        using Phase = Finger::Phase;
        switch (f->phase) {
            case Phase::Down:
                input->SimulatePointerDown(AutomationConsole::kPointerId, f->at);
                // Without moves the finger holds, for zero seconds in a click. A click therefore
                // takes three calls: down, up on the next, and done on the third, with one frame
                // run after each of the first two.
                f->phase = f->moves.empty() ? Phase::Holding : Phase::Moving;
                // A negative end means the hold has not been timed yet; the time starts at the
                // first Holding call, after the frame that saw the press.
                f->end = -1.0;
                return false;
            case Phase::Moving:
                // Storing the new position in at makes the later lift happen where the last move
                // ended.
                f->at = f->moves[f->next++];
                input->SimulatePointerMove(AutomationConsole::kPointerId, f->at);
                if (f->next == f->moves.size())
                    f->phase = Phase::Up;
                return false;
            case Phase::Holding:
                // The small allowance absorbs rounding in the clock: ten steps of 0.1 add up to
                // just under 1.0, and without it a one second hold would last a frame longer.
                if (f->end < 0)
                    f->end = Time::unscaledTime() + f->holdSeconds - 1e-9;
                // A quit request ends the hold early, but the finger is still lifted first.
                if (Time::unscaledTime() < f->end && !engine.QuitRequested())
                    return false;
                [[fallthrough]];
            case Phase::Up:
                input->SimulatePointerUp(AutomationConsole::kPointerId, f->at);
                f->phase = Phase::Done;
                // Still false, so that a frame runs with the finger up before the next line
                // starts.
                return false;
            case Phase::Done:
                break;
        }
        return true;
    };
}

}  // namespace

FrameScriptRunner::FrameScriptRunner(AutomationConsole& console, std::ostream& err)
    : console_(console), err_(err) {}

void FrameScriptRunner::Add(const std::string& line) {
    lines_.push_back(line);
}

void FrameScriptRunner::Step() {
    // A command in progress goes first. When it finishes, the queued lines continue in this same
    // call, so no frame is lost between two commands.
    if (running_) {
        if (!running_())
            return;
        running_ = nullptr;
    }
    while (!lines_.empty() && !failed_ && !finished_) {
        std::string line = lines_.front();
        lines_.pop_front();
        // Lines from a file with CRLF endings keep the carriage return, which would otherwise
        // become part of the last word.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The number rises for blank lines too, which keeps reported numbers in step with the
        // script.
        if (!Begin(line, ++lineNumber_))
            failed_ = true;
        finished_ = finished_ || console_.finished();
        // The first call comes before any frame, so a command with nothing to wait for, such as
        // "frames 0", completes here and the loop goes on.
        if (running_ && !running_())
            return;
        running_ = nullptr;
    }
    if (failed_ || finished_)
        lines_.clear();
}

bool FrameScriptRunner::Begin(const std::string& line, int number) {
    std::vector<std::string> w;
    std::string problem;
    if (!AutomationConsole::Tokenize(line, w, problem) || w.empty())
        return console_.Execute(line, number);
    // The arguments are read as the console reads them, quietly; a line that does not read is
    // left to the console, which reports it without running a frame.
    std::ostringstream quiet;
    Engine& engine = Engine::Current();
    ConsoleCall call(engine, quiet, quiet, w, number);
    const std::string& command = w[0];
    double seconds = 0;
    if (command == "wait" && w.size() == 2 && call.Seconds(1, seconds)) {
        const double end = Time::unscaledTime() + seconds - 1e-9;
        running_ = [end, &engine] { return Time::unscaledTime() >= end || engine.QuitRequested(); };
        return true;
    }
    long long frames = 0;
    if (command == "frames" && w.size() == 2 &&
        call.WholeNumber(1, 0, ConsoleCall::kMaxFrames, "frames", frames)) {
        // Tests before it counts down: "frames 2" returns false at 2 and at 1, then true at 0, so
        // exactly two frames run in between.
        running_ = [frames, &engine]() mutable { return frames-- <= 0 || engine.QuitRequested(); };
        return true;
    }
    if (command == "wait-text" && w.size() == 4 && call.Seconds(3, seconds)) {
        GameObject* holder = GameObject::Create("AutomationWatch");
        // The watch has to outlive a scene change, since the awaited text may belong to the next
        // scene.
        engine.scenes().DontDestroyOnLoad(holder);
        struct Seen {
            std::string last;
            bool matched = false;
        };
        // Shared by the watch, which writes it during frames, and the closure below, which reads
        // it between them.
        auto seen = std::make_shared<Seen>();
        holder->AddComponent<FrameWatch>()->look = [seen, path = w[1], wanted = w[2]] {
            std::string missing;
            GameObject* go = AutomationConsole::FindPath(path, missing);
            Text* text = go ? go->GetComponentInChildren<Text>(true) : nullptr;
            if (!text)
                return;
            seen->last = text->text();
            // A match is kept once seen, so a text that shows the wanted words for a single frame
            // still counts.
            seen->matched = seen->matched || seen->last == wanted;
        };
        const double end = Time::unscaledTime() + seconds - 1e-9;
        // The watch is held by reference, so an object already destroyed is not destroyed again.
        // Timeout and quit both end the wait, and either one fails the line if no match was seen.
        running_ = [this, seen, end, number, w, watch = Ref<GameObject>(holder), &engine] {
            if (!seen->matched && Time::unscaledTime() < end && !engine.QuitRequested())
                return false;
            if (GameObject* go = watch.Get())
                Object::DestroyImmediate(go);
            if (!seen->matched) {
                std::ostringstream unused;
                ConsoleCall(engine, unused, err_, w, number)
                    .Fail("text of \"" + w[1] + "\" did not read \"" + w[2] + "\" within " + w[3] + " s" +
                          (seen->last.empty() ? "" : " (last \"" + seen->last + "\")"));
                // Begin has already returned true by the time a wait runs out, so the failure is
                // passed to Step through this flag.
                failed_ = true;
            }
            return true;
        };
        return true;
    }
    const bool click = command == "click" && w.size() == 2;
    const bool hold = command == "hold" && w.size() == 3;
    const bool drag = command == "drag" && w.size() == 5;
    if (click || hold || drag) {
        double dx = 0, dy = 0;
        bool read =
            (!hold || call.Seconds(2, seconds)) &&
            (!drag || (call.Number(2, -ConsoleCall::kMaxPixels, ConsoleCall::kMaxPixels, "pixels", dx) &&
                       call.Number(3, -ConsoleCall::kMaxPixels, ConsoleCall::kMaxPixels, "pixels", dy) &&
                       call.Seconds(4, seconds)));
        // The object is looked up only if the numbers were read, and the input system only if the
        // object was found. A null input thus covers every failed check, and the console then runs
        // the line and reports it.
        GameObject* go = read ? call.ActiveObject(w[1]) : nullptr;
        InputSystem* input = go ? call.Input() : nullptr;
        if (!input)
            return console_.Execute(line, number);
        glm::vec2 at = ScreenCentre(*go);
        std::vector<glm::vec2> moves;
        if (drag) {
            // One move for each fixed frame, at least one, so a drag of 0 seconds still moves.
            // With 0.02 second frames, 0.5 seconds gives 25 moves, and a dx of 100 advances 4
            // pixels a move.
            int steps =
                std::max(1, static_cast<int>(std::lround(seconds / engine.config().fixedFrameSeconds)));
            glm::vec2 delta(static_cast<float>(dx), static_cast<float>(dy));
            for (int i = 1; i <= steps; ++i)
                moves.push_back(at + delta * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        running_ = Press(input, engine, at, std::move(moves), hold ? seconds : 0.0);
        return true;
    }
    return console_.Execute(line, number);
}

}  // namespace dw
