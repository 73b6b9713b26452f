/*
 * Every script here is played twice from the same starting state, once by the console in a single
 * call and once line by line through FrameScriptRunner, and the two results are compared. A result
 * holds the exit code, the number of engine frames used, the output and the errors. In the second
 * way the test owns the frame loop: it adds all lines first, then alternates Step with one engine
 * frame until the runner is no longer busy. Reset comes before each run, because clicks and drags
 * change the label and the slider.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Time.h"
#include "engine/ui/AutomationConsole.h"
#include "engine/ui/Button.h"
#include "engine/ui/FrameScriptRunner.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace dw::test {
namespace {

// The per-frame runner (a browser page's console) must do frame for frame what the console does
// running the same lines itself: same frames taken, same effects, same failures.
class FrameScriptRunnerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RectTransform* play = MakeRect("Play", {100, 100}, {200, 100});
        play->gameObject()->AddComponent<Graphic>();
        text = play->gameObject()->AddComponent<Text>();
        text->SetFont(Font::Default());
        text->SetText("0");
        play->gameObject()->AddComponent<Button>()->onClick().AddListener(
            [this] { text->SetText(std::to_string(std::stoi(text->text()) + 1)); });
        RectTransform* slider = MakeRect("Volume", {100, 500}, {1000, 40});
        slider->gameObject()->AddComponent<Graphic>();
        volume = slider->gameObject()->AddComponent<Slider>();
    }
    // Back to the state of the start: nothing clicked, the slider at 0.
    void Reset() {
        text->SetText("0");
        volume->SetValue(0.0f);
        // The frame lets the changes settle before the run, and it is not counted, since both
        // runners read the frame counter only after this.
        engine->RunFrame();
    }
    Text* text = nullptr;
    Slider* volume = nullptr;
    struct Result {
        int code = 0;
        uint64_t frames = 0;
        std::string out, err;
    };
    Result RunWithConsole(const std::string& script) {
        std::ostringstream out, err;
        AutomationConsole console(*engine, out, err);
        std::istringstream in(script);
        // The counter belongs to the engine and keeps growing, so the frames of a run are the
        // difference between its end and its start.
        auto start = Time::frameCount();
        int code = console.Run(in);
        return {code, Time::frameCount() - start, out.str(), err.str()};
    }
    Result RunPerFrame(const std::string& script) {
        std::ostringstream out, err;
        AutomationConsole console(*engine, out, err);
        FrameScriptRunner runner(console, err);
        std::istringstream in(script);
        // The whole script is queued before the first step, so none of it runs while lines are
        // being added.
        for (std::string line; std::getline(in, line);)
            runner.Add(line);
        auto start = Time::frameCount();
        // The guard keeps a runner that never finishes from hanging the test; such a run would
        // show up as a frame count far above the console's.
        for (int guard = 0; guard < 100000; ++guard) {
            runner.Step();
            // Asking between the step and the frame avoids one frame too many: a script that fails
            // or ends in its first step, like "wait -1", must count 0 frames.
            if (!runner.Busy())
                break;
            engine->RunFrame();
        }
        return {runner.Failed() ? 1 : 0, Time::frameCount() - start, out.str(), err.str()};
    }
};

TEST_F(FrameScriptRunnerTest, TakesTheFramesAndHasTheEffectsOfTheConsole) {
    struct Case {
        const char* script;
        int code;
    };
    // The failing scripts carry further frames after the bad line where possible, and the one with
    // quit has 50 after it, so a runner that went on would differ in its frame count. Waits of 0
    // check the lower limit, where a step-based runner could easily take an extra frame.
    const Case cases[] = {
        {"frames 3\nclick Canvas/Play\nclick Canvas/Play\nexpect-text Canvas/Play 2\n", 0},
        {"hold Canvas/Play 0.25\nexpect-text Canvas/Play 1\ntext Canvas/Play\n", 0},
        {"drag Canvas/Volume 250 0 0.2\nexpect Canvas/Volume Slider.value 0.75\n", 0},
        {"wait 0.5\nframes 0\nwait 0\nwait-text Canvas/Play 0 1\n", 0},
        {"wait-text Canvas/Play 7 0.3\nframes 5\n", 1},
        {"click Canvas/Play\nexpect-text Canvas/Play 5\nframes 5\n", 1},
        {"frames 2\nclick Canvas/Nope\n", 1},
        {"wait -1\n", 1},
        {"frames 2\nquit\nframes 50\n", 0},
    };
    for (const Case& c : cases) {
        Reset();
        Result console = RunWithConsole(c.script);
        Reset();
        Result perFrame = RunPerFrame(c.script);
        // Only the console is held to the expected code; the runner is then measured against the
        // console, so both share one reference.
        EXPECT_EQ(console.code, c.code) << c.script << console.err;
        EXPECT_EQ(perFrame.code, console.code) << c.script << perFrame.err;
        EXPECT_EQ(perFrame.frames, console.frames) << c.script;
        EXPECT_EQ(perFrame.out, console.out) << c.script;
        EXPECT_EQ(perFrame.err, console.err) << c.script;
    }
}

}  // namespace
}  // namespace dw::test
