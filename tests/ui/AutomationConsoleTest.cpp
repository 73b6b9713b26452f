/*
 * Scripted lines drive a small UI, and the tests check what the automation console returns, prints
 * and changes in the scene. A script goes in through a string stream to AutomationConsole::Run,
 * while two string streams of the fixture collect output and errors. Completed scripts return 0;
 * failing ones return 1 and report the line number with the reason. Small behaviours that change a
 * text or a slider frame by frame show in which exact frame a waiting command stops. The finger
 * test keeps one console over several scripts, because a finger put down by one script is still
 * down in the next.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/ui/AutomationConsole.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/vehiclekit/DrivingButton.h"
#include "tests/ui/UiFixture.h"

namespace dw::test {
namespace {

class AutomationConsoleTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Canvas/Menu/Play (a button whose label counts clicks), a second "Play" and a slider.
        RectTransform* menu = MakeRect("Menu", {0, 0}, {1920, 1080});
        RectTransform* play = MakeRect("Play", {100, 100}, {200, 100}, menu->gameObject());
        // The graphic gives the pointer something to hit; the button beside it only reacts to what
        // the event system finds there.
        play->gameObject()->AddComponent<Graphic>();
        RectTransform* label = MakeRect("Label", {0, 0}, {200, 100}, play->gameObject());
        auto* text = label->gameObject()->AddComponent<Text>();
        text->SetFont(Font::Default());
        text->SetText("0");
        // The count lives in the label itself, so the label must always hold a number: std::stoi
        // throws on anything else. Two clicks take it from "0" to "2".
        play->gameObject()->AddComponent<Button>()->onClick().AddListener(
            [text] { text->SetText(std::to_string(std::stoi(text->text()) + 1)); });
        // Sharing the name with its active sibling makes the path ambiguous on purpose: "Play"
        // means the first one and "Play[1]" this one, which also serves as the inactive target.
        MakeRect("Play", {400, 100}, {200, 100}, menu->gameObject())->gameObject()->SetActive(false);
        // Its 1000 units make drags easy to work out: the centre is x 600, value 0.5, and 250 to
        // the right adds 250 / 1000, giving 0.75.
        RectTransform* slider = MakeRect("Volume", {100, 500}, {1000, 40}, menu->gameObject());
        slider->gameObject()->AddComponent<Graphic>();
        slider->gameObject()->AddComponent<Slider>();
    }
    // Builds a fresh console for each call, so fingers held by one script are unknown to the next.
    // The UI and the two streams are shared, so label, slider and collected text do carry over
    // within a test.
    int Run(const std::string& script) {
        std::istringstream in(script);
        AutomationConsole console(*engine, out, err);
        return console.Run(in);
    }
    // Both streams only grow unless a test empties them; a test that runs several scripts and
    // searches for a message has to allow for older text.
    std::ostringstream out, err;
};

// One script passes through most kinds of command in order, each check relying on the steps above
// it: two clicks before the text "2", the drag before the value 0.75. The last line is an unknown
// command, which would turn the result into 1 if quit did not end the script.
TEST_F(AutomationConsoleTest, ScriptDrivesAndChecksTheUi) {
    int code =
        Run("# a comment\n"
            "frames 2\n"
            "click Canvas/Menu/Play\n"
            "click Canvas/Menu/Play\n"
            "expect-text Canvas/Menu/Play 2\n"
            "text Canvas/Menu/Play/Label\n"
            "expect-active Canvas/Menu/Play[1] false\n"
            "drag Canvas/Menu/Volume 250 0 0.2\n"
            "expect Canvas/Menu/Volume Slider.value 0.75\n"
            "expect Canvas/Menu/Play/Label Text.color [1,1,1,1]\n"
            "dump Canvas/Menu/Volume\n"
            "wait 0.5\n"
            "echo \"half a second on\"\n"
            "quit\n"
            "unknown-command-after-quit\n");
    EXPECT_EQ(code, 0) << err.str();
    std::string printed = out.str();
    // The first output comes from the text command; the clicks and passed expectations before it
    // must print nothing, or the label's "2" would not be at the very start.
    EXPECT_EQ(printed.substr(0, 2), "2\n");
    EXPECT_NE(printed.find("\"type\": \"Slider\""), std::string::npos) << printed;
    // Since echo is the last command before quit, its line has to close the output. The quotes
    // keep the four words together and are not printed themselves.
    EXPECT_TRUE(printed.ends_with("half a second on\n")) << printed;
}

// Shows its last text in the very frame that removes it, as a scene being switched away does.
class LastWords : public Behaviour {
public:
    int frames = 0;
    void Update() override {
        // The text change and the destruction fall in the same update, the third. A wait that
        // looked for the object only after the frame had ended would find nothing, and never see
        // "bye".
        if (++frames == 3) {
            GetComponent<Text>()->SetText("bye");
            Object::Destroy(gameObject());
        }
    }
};

TEST_F(AutomationConsoleTest, WaitTextSeesTheLastFrameOfAnObject) {
    RectTransform* note = MakeRect("Note", {0, 0}, {200, 100});
    auto* text = note->gameObject()->AddComponent<Text>();
    text->SetFont(Font::Default());
    text->SetText("hello");
    note->gameObject()->AddComponent<LastWords>();
    // The time limit of one second is far more than three frames need, so a return of 0 means the
    // text was seen. The extra frame then shows that the script can go on after the object is
    // gone.
    EXPECT_EQ(Run("wait-text Canvas/Note bye 1\nframes 1\n"), 0) << err.str();
    EXPECT_EQ(GameObject::Find("Canvas/Note"), nullptr);
    std::string problem;
    EXPECT_EQ(AutomationConsole::FindPath("AutomationWatch", problem), nullptr);  // gone with the command
}

TEST_F(AutomationConsoleTest, FailuresNameTheLineAndTheReason) {
    // Each case pairs a script with a part of the error it must cause. The cases share one UI, and
    // several messages quote its state, such as "0" for the label and 0.0 for the slider, so no
    // case may change these before a later one reads them. Columns count from 1: in the unclosed
    // quote case the command and its space take 12 characters, the path and its space 17, which
    // puts the quote at 30. A missing object lets wait-until run to its limit, while a missing
    // field is reported at once.
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 1\nclick Canvas/Menu/Nope\n",
         "line 2: unknown path \"Canvas/Menu/Nope\": no object \"Nope\" under \"Canvas/Menu\""},
        {"jump 3\n", "line 1: unknown command \"jump\""},
        {"expect-text Canvas/Menu/Play 5\n", "line 1: text of \"Canvas/Menu/Play\" is \"0\", expected \"5\""},
        {"expect-active Canvas/Menu/Play true\nexpect-active Canvas/Menu/Play[1] true\n",
         "line 2: \"Canvas/Menu/Play[1]\" is not active"},
        {"expect Canvas/Menu/Volume Slider.value 0.5\n",
         "line 1: Slider.value of \"Canvas/Menu/Volume\" is 0.0, expected 0.5"},
        {"expect Canvas/Menu/Volume Slider.speed 1\n", "line 1: Slider has no field \"speed\""},
        {"wait soon\n", "line 1: \"soon\" is not a number of seconds"},
        {"press NoSuchKey\n", "line 1: unknown key \"NoSuchKey\""},
        {"wait-text Canvas/Menu/Play 5 0.1\n",
         "line 1: text of \"Canvas/Menu/Play\" did not read \"5\" within 0.1 s (last \"0\")"},
        // Malformed lines: missing and trailing words, quotes, numbers out of range.
        {"frames\n", "line 1: usage: frames N"},
        {"wait 1\nclick Canvas/Menu/Play now\n", "line 2: trailing words \"now\"; usage: click PATH"},
        {"expect-text Canvas/Menu/Play \"0\n", "line 1: unclosed quote at column 30"},
        {"frames 99999999999999\n", "line 1: \"99999999999999\" is out of range: frames from 0 to 1000000"},
        {"frames 2.5\n", "line 1: \"2.5\" is not a whole number of frames"},
        {"wait 1e12\n", "line 1: \"1e12\" is out of range: seconds from 0 to 3600"},
        {"wait -1\n", "line 1: \"-1\" is out of range: seconds from 0 to 3600"},
        {"hold Canvas/Menu/Play nan\n", "line 1: \"nan\" is not a number of seconds"},
        {"drag Canvas/Menu/Volume 1e300 0 0.1\n",
         "line 1: \"1e300\" is out of range: pixels from -100000 to 100000"},
        {"click Canvas/Menu/Play[99999999999999999999]\n",
         "line 1: unknown path \"Canvas/Menu/Play[99999999999999999999]\": index out of range in "
         "\"Play[99999999999999999999]\""},
        {"click Canvas/Menu/Play[1.5]\n",
         "line 1: unknown path \"Canvas/Menu/Play[1.5]\": bad index in \"Play[1.5]\""},
        {"expect Canvas/Menu/Volume Slider.value \xcc\n",
         "line 1: cannot run \"expect\": [json.exception.type_error.316]"},
        // Fingers and waits for a state.
        {"touch-up 3\n", "line 1: finger 3 is not down"},
        {"touch-down 0 Canvas/Menu/Play\ntouch-down 0 Canvas/Menu/Volume\n",
         "line 2: finger 0 is already down"},
        {"touch-down 10 Canvas/Menu/Play\n", "line 1: \"10\" is out of range: finger ids from 0 to 9"},
        {"touch-down 0 Canvas/Menu/Play[1]\n", "line 1: \"Canvas/Menu/Play[1]\" is not active"},
        {"wait-until Canvas/Menu/Volume Slider.value > 5 0.1\n",
         "line 1: Slider.value of \"Canvas/Menu/Volume\" did not become > 5 within 0.1 s (last 0.0)"},
        {"wait-until Canvas/Later Text.text == hi 0.1\n",
         "line 1: Text.text of \"Canvas/Later\" did not become == hi within 0.1 s (last unknown path "
         "\"Canvas/Later\": no object \"Later\" under \"Canvas\")"},
        {"wait-until Canvas/Menu/Volume Slider.speed == 1 60\n", "line 1: Slider has no field \"speed\""},
        {"wait-until Canvas/Menu/Volume Slider.value ~ 1 1\n", "line 1: \"~\" is not one of == != < <= > >="},
        {"wait-until Canvas/Menu/Volume Slider.value < high 1\n", "line 1: < needs a number, not \"high\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Without emptying the stream, a message left by an earlier case could satisfy the search
        // for this one.
        err.str("");
        EXPECT_EQ(Run(c.script), 1);
        // A substring is enough because some reasons go on after the expected part, such as the
        // text of the JSON exception for a byte that is not valid UTF-8.
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

// Moves a slider a tenth further every frame.
class SliderTicker : public Behaviour {
public:
    // The steps make frames countable from the value: starting at 0, the slider reads 0.5 after
    // five updates and 0.6 after six.
    void Update() override { GetComponent<Slider>()->SetValue(GetComponent<Slider>()->value() + 0.1f); }
};

TEST_F(AutomationConsoleTest, WaitUntilStopsInTheFirstFrameTheComparisonHolds) {
    GameObject::Find("Canvas/Menu/Volume")->AddComponent<SliderTicker>();
    // The expect after each wait takes no frame, so it reads the value at which the wait stopped.
    // One frame too many would give 0.6 in place of 0.5 at the first check. The second wait needs
    // exactly one more update to leave 0.5.
    EXPECT_EQ(Run("wait-until Canvas/Menu/Volume Slider.value >= 0.5 1\n"
                  "expect Canvas/Menu/Volume Slider.value 0.5\n"
                  "wait-until Canvas/Menu/Volume Slider.value != 0.5 1\n"
                  "expect Canvas/Menu/Volume Slider.value 0.6\n"
                  "wait-until Canvas/Menu/Volume Slider.value < 9 1\n"  // already true: no frame runs
                  "expect Canvas/Menu/Volume Slider.value 0.6\n"),
              0)
        << err.str();
}

TEST_F(AutomationConsoleTest, FingersHoldAndLiftIndependently) {
    // Places a 180 by 180 button of the given kind directly under the canvas, with a graphic so
    // that touches can hit it.
    auto button = [&](const char* name, float x, DrivingButtonKind kind) {
        RectTransform* rect = MakeRect(name, {x, 600}, {180, 180});
        rect->gameObject()->AddComponent<Graphic>();
        auto* b = rect->gameObject()->AddComponent<DrivingButton>();
        b->kind = kind;
        return b;
    };
    DrivingButton* gas = button("Gas", 1500, DrivingButtonKind::Gas);
    DrivingButton* left = button("Left", 100, DrivingButtonKind::Left);
    AutomationConsole console(*engine, out, err);  // one console keeps its fingers between scripts
    // Feeds another script to the same console; the fixture's Run would not do here, as it makes a
    // new console and loses track of held fingers.
    auto run = [&](const std::string& script) {
        std::istringstream in(script);
        return console.Run(in);
    };
    EXPECT_EQ(run("touch-down 0 Canvas/Gas\ntouch-down 1 Canvas/Left\nframes 2\n"), 0) << err.str();
    EXPECT_TRUE(gas->isHeld());
    EXPECT_TRUE(left->isHeld());
    // The console's own finger clicks beside the held one.
    EXPECT_EQ(run("touch-move 1 0 -300\ntouch-up 1\nframes 1\nclick Canvas/Menu/Play\n"), 0) << err.str();
    // Finger 0 was put down by the previous script and never lifted, so neither the release of
    // finger 1 nor the click on Play may end its hold.
    EXPECT_TRUE(gas->isHeld());
    EXPECT_FALSE(left->isHeld());
    EXPECT_EQ(GameObject::Find("Canvas/Menu/Play/Label")->GetComponent<Text>()->text(), "1");
}

TEST_F(AutomationConsoleTest, AFolderOrAMissingFileIsNoScript) {
    AutomationConsole console(*engine, out, err);
    // A folder gets its own message, since on some platforms opening one as a stream succeeds and
    // it would then look like an empty script.
    EXPECT_EQ(console.RunFile(dataDir.string()), 1);
    EXPECT_NE(err.str().find("line 1: \"" + dataDir.string() + "\" is a folder, not a script"),
              std::string::npos)
        << err.str();
    // The first message is still in the stream at this point; the check holds because the two
    // reasons are worded differently.
    EXPECT_EQ(console.RunFile((dataDir / "none.dws").string()), 1);
    EXPECT_NE(err.str().find("line 1: cannot open the script"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace dw::test
