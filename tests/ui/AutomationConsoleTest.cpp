#include <gtest/gtest.h>

#include <sstream>

#include "engine/ui/AutomationConsole.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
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
        play->gameObject()->AddComponent<Graphic>();
        RectTransform* label = MakeRect("Label", {0, 0}, {200, 100}, play->gameObject());
        auto* text = label->gameObject()->AddComponent<Text>();
        text->SetFont(Font::Default());
        text->SetText("0");
        play->gameObject()->AddComponent<Button>()->onClick().AddListener(
            [text] { text->SetText(std::to_string(std::stoi(text->text()) + 1)); });
        MakeRect("Play", {400, 100}, {200, 100}, menu->gameObject())->gameObject()->SetActive(false);
        RectTransform* slider = MakeRect("Volume", {100, 500}, {1000, 40}, menu->gameObject());
        slider->gameObject()->AddComponent<Graphic>();
        slider->gameObject()->AddComponent<Slider>();
    }
    int Run(const std::string& script) {
        std::istringstream in(script);
        AutomationConsole console(*engine, out, err);
        return console.Run(in);
    }
    std::ostringstream out, err;
};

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
            "quit\n"
            "unknown-command-after-quit\n");
    EXPECT_EQ(code, 0) << err.str();
    std::string printed = out.str();
    EXPECT_EQ(printed.substr(0, 2), "2\n");
    EXPECT_NE(printed.find("\"type\": \"Slider\""), std::string::npos) << printed;
}

// Shows its last text in the very frame that removes it, as a scene being switched away does.
class LastWords : public Behaviour {
public:
    int frames = 0;
    void Update() override {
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
    EXPECT_EQ(Run("wait-text Canvas/Note bye 1\nframes 1\n"), 0) << err.str();
    EXPECT_EQ(GameObject::Find("Canvas/Note"), nullptr);
    std::string problem;
    EXPECT_EQ(AutomationConsole::FindPath("AutomationTextWatch", problem), nullptr);  // gone with the command
}

TEST_F(AutomationConsoleTest, FailuresNameTheLineAndTheReason) {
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        err.str("");
        EXPECT_EQ(Run(c.script), 1);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace dw::test
