/*
 * Drives the settings panel inside a full menu scene and checks what a player would see, hear and
 * find stored. A test first calls Open, which writes a player data file, loads the menus over it
 * and keeps the panel pointer. It then shows the panel, presses widgets found by their scene path
 * and lets simulated time run. Results are read back from the settings manager, the widgets'
 * transforms, the sounds and the save file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Handheld.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/vehiclekit/KitSettings.h"
#include "game/view/SettingPanelView.h"
#include "tests/game/view/MenuViewsFixture.h"

namespace Velmora::Dentwork::View {
namespace {

// Both prefixes end in a slash, so a widget's name can be appended directly.
const std::string kSettingPanel = "Canvas/SettingPanelView/Panel/";
const std::string kBody = kSettingPanel + "PanelBodyContainer/";

class SettingPanelViewTest : public test::MenuViewsFixture {
protected:
    // A player data file with these settings and 700 cash.
    static std::string SavedSettings(float music, float sound, bool viberation, bool notification) {
        // JSON needs the words true and false, where std::to_string would give 1 and 0. The text
        // has no isSlowMotion field, which the Apply and toggle tests below rely on.
        auto flag = [](bool b) { return b ? std::string("true") : std::string("false"); };
        return R"({"isMusic":true,"isSound":true,"isViberation":)" + flag(viberation) +
               R"(,"isPushNotification":)" + flag(notification) +
               R"(,"isTutorialCompleted":false,"playerCash":700,"levelIndex":3,"musicVolume":)" +
               std::to_string(music) + R"(,"soundVolume":)" + std::to_string(sound) + "}";
    }
    // Opens the menus over a player data file with these settings and runs the first frame.
    void Open(float music, float sound, bool viberation, bool notification) {
        // The file has to be in place before the menus open, since the settings are loaded from
        // it.
        WriteSaveFile(SavedSettings(music, sound, viberation, notification));
        OpenMenus();
        RunFrames(1);
        panel = Views()->settingPanelView();
        ASSERT_NE(panel, nullptr);
    }

    static dw::GameObject* At(const std::string& path) { return dw::GameObject::Find(path); }
    static dw::Slider* SliderAt(const std::string& name) {
        return At(kBody + name)->GetComponent<dw::Slider>();
    }
    static dw::RectTransform* Knob(const std::string& toggle) {
        // transform() returns the base type; the cast is needed to reach the anchors.
        return dynamic_cast<dw::RectTransform*>(At(kBody + toggle + "/Knob")->transform());
    }
    static void Press(const std::string& path) { At(path)->GetComponent<dw::Button>()->Press(); }
    static float ScaleOf(const std::string& path) { return At(path)->transform()->localScale().x; }

    // The knob sits at the middle of its track's right edge, 30 units in, or of its left edge.
    static void ExpectKnob(const std::string& toggle, bool on) {
        dw::RectTransform* knob = Knob(toggle);
        // Equal minimum and maximum anchors pin the knob to a point instead of stretching it, so
        // the 30 units count from that edge. On a track 100 wide, on means x = 100 - 30 = 70 and
        // off means x = 30.
        const glm::vec2 anchor = on ? glm::vec2(1.0f, 0.5f) : glm::vec2(0.0f, 0.5f);
        EXPECT_EQ(knob->anchorMin(), anchor) << toggle;
        EXPECT_EQ(knob->anchorMax(), anchor) << toggle;
        EXPECT_EQ(knob->anchoredPosition(), glm::vec2(on ? -30.0f : 30.0f, 0.0f)) << toggle;
    }

    SettingPanelView* panel = nullptr;
};

TEST_F(SettingPanelViewTest, OpeningShowsTheCurrentSettingsAndPopsThePiecesInOneAfterAnother) {
    struct Case {
        const char* name;
        float music, sound;
        bool viberation, notification;
    };
    // All four values change from the first case to the second, so a panel that still showed the
    // previous opening would fail.
    const std::vector<Case> cases = {
        {"vibration on, notifications off", 0.2f, 0.8f, true, false},
        {"vibration off, notifications on", 1.0f, 0.0f, false, true},
    };
    Open(0.5f, 0.5f, true, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel shows what the settings manager holds now, whether applied or not.
        Settings()->ChangeMusicVolume(c.music);
        Settings()->ChangeSoundVolume(c.sound);
        Settings()->SetIsViberation(c.viberation);
        Settings()->SetIsNotification(c.notification);
        panel->SetViewActive(true);
        EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
        EXPECT_FLOAT_EQ(SliderAt("SoundSlider")->value(), c.sound);
        EXPECT_FLOAT_EQ(SliderAt("MusicSlider")->value(), c.music);
        EXPECT_FLOAT_EQ(Sound()->volume(), c.sound) << "the slider's event hands the same value back";
        EXPECT_FLOAT_EQ(Music()->volume(), c.music);
        ExpectKnob("ViberationToggle", c.viberation);
        ExpectKnob("NotificationToggle", c.notification);

        // Title, body and Apply pop in one after another from 0.25 s; all stand at full size at 1.15 s.
        struct Step {
            double until;  // seconds after opening
            float title, body, apply;
        };
        // The 0.9 s between 0.25 s and 1.15 s hold three pops of about 0.3 s: the title until 0.55
        // s, the body until 0.85 s, Apply until 1.15 s. The middle samples lie just before an end,
        // when one piece is almost full and the next is still at zero.
        const std::vector<Step> steps = {
            {0.0, 0.0f, 0.0f, 0.0f},  {0.24, 0.0f, 0.0f, 0.0f}, {0.54, 1.0f, 0.0f, 0.0f},
            {0.84, 1.0f, 1.0f, 0.0f}, {1.17, 1.0f, 1.0f, 1.0f},
        };
        double now = 0;
        for (const Step& s : steps) {
            SCOPED_TRACE("at " + std::to_string(s.until) + " s");
            // The table holds times since opening, while RunSeconds takes a span: 0, 0.24, 0.30,
            // 0.30 and 0.33 s.
            RunSeconds(s.until - now);
            now = s.until;
            // Near the end of its pop a piece may still overshoot full size a little.
            EXPECT_NEAR(ScaleOf(kSettingPanel + "TittleLogo"), s.title, 0.05f);
            EXPECT_NEAR(ScaleOf(kSettingPanel + "PanelBodyContainer"), s.body, 0.05f);
            EXPECT_NEAR(ScaleOf(kSettingPanel + "ApplyButton"), s.apply, 0.05f);
        }
        // Apply closes the panel, so the next case opens it afresh and the pop-in starts from zero
        // again.
        Press(kSettingPanel + "ApplyButton");
    }
}

TEST_F(SettingPanelViewTest, ReopeningDuringThePopInStartsItOverCleanly) {
    Open(0.5f, 0.5f, true, true);
    panel->SetViewActive(true);
    RunSeconds(0.7);  // the title is up and the body is popping
    // No frame runs between closing and reopening, so the calls themselves must put the scales
    // back to zero.
    panel->SetViewActive(false);
    panel->SetViewActive(true);
    for (const char* piece : {"TittleLogo", "PanelBodyContainer", "ApplyButton"})
        EXPECT_FLOAT_EQ(ScaleOf(kSettingPanel + piece), 0.0f) << piece;
    // The body's turn in the new run comes at about 0.55 s, so it must still be at zero. The old
    // run would stand at 1.2 s by now, with the body at full size.
    RunSeconds(0.5);
    EXPECT_NEAR(ScaleOf(kSettingPanel + "PanelBodyContainer"), 0.0f, 0.01f)
        << "the old pop-in does not go on";
    RunSeconds(0.7);
    for (const char* piece : {"TittleLogo", "PanelBodyContainer", "ApplyButton"})
        EXPECT_FLOAT_EQ(ScaleOf(kSettingPanel + piece), 1.0f) << piece;
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(ScaleOf(kSettingPanel + "ApplyButton"), 1.0f) << "no second pop-in follows";
}

TEST_F(SettingPanelViewTest, SlidersAreHeardAtOnceAndApplyAloneStoresTheSettings) {
    Open(0.2f, 0.8f, true, true);
    // Read after opening, so whatever the menus may write while loading belongs to the baseline.
    const std::string saved = ReadSaveFile();
    panel->SetViewActive(true);
    // The sound slider needs an effect in progress to act on.
    Audio()->PlayCashAddSound();

    SliderAt("MusicSlider")->SetValue(0.0f);  // as a drag of the slider does
    EXPECT_EQ(Heard("Audio/MenuMusic"), std::vector<float>{0.0f}) << "music silenced at once";
    SliderAt("SoundSlider")->SetValue(0.4f);
    EXPECT_EQ(Heard("Audio/CashJingle"), std::vector<float>{0.4f}) << "a playing effect follows the slider";
    Press(kBody + "NotificationToggle");
    EXPECT_FALSE(Settings()->IsNotification());
    RunSeconds(0.5);
    EXPECT_EQ(ReadSaveFile(), saved) << "nothing reaches the file before Apply";

    // Counted from here, because the toggle pressed above has clicked too.
    const int clicks = Started("Audio/Click");
    Press(kSettingPanel + "ApplyButton");
    EXPECT_FALSE(panel->gameObject()->activeInHierarchy()) << "Apply closes the panel";
    EXPECT_EQ(Started("Audio/Click") - clicks, 1);
    // The whole text is compared, so field order and number format matter as well. Cash and level
    // come through unchanged, and isSlowMotion, absent from the file Open wrote, is added as true.
    EXPECT_EQ(
        ReadSaveFile(),
        R"({"isMusic":true,"isSound":true,"isViberation":true,"isPushNotification":false,)"
        R"("isTutorialCompleted":false,"playerCash":700,"levelIndex":3,"musicVolume":0.0,"soundVolume":0.4,)"
        R"("isSlowMotion":true})");
}

TEST_F(SettingPanelViewTest, TogglesFlipTheirSettingAndKnobAndOnlySwitchingVibrationOnPulses) {
    Open(0.5f, 0.5f, false, false);
    panel->SetViewActive(true);
    struct Toggle {
        const char* name;
        std::function<bool()> setting;
        bool startsOn;
    };
    const std::vector<Toggle> toggles = {
        {"ViberationToggle", [] { return Settings()->IsViberation(); }, false},
        {"NotificationToggle", [] { return Settings()->IsNotification(); }, false},
        // Slow motion is on in a file that predates it; the vehicles follow the switch at once.
        {"SlowMotionToggle",
         [] { return Settings()->IsSlowMotion() && dw::KitSettings::Instance().slowMotion; }, true},
    };
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.setting(), t.startsOn);
        // Three presses cover both directions and a repeat. Vibration starts off, goes on, off, on
        // and so pulses 1, 0 and 1 times; slow motion starts on and ends off.
        for (bool expected : {!t.startsOn, t.startsOn, !t.startsOn}) {
            const int clicks = Started("Audio/Click");
            const int pulses = dw::Handheld::VibrationCount();
            Press(kBody + t.name);
            EXPECT_EQ(t.setting(), expected);
            ExpectKnob(t.name, expected);
            EXPECT_EQ(Started("Audio/Click") - clicks, 1);
            const bool vibration = std::string(t.name) == "ViberationToggle";
            EXPECT_EQ(dw::Handheld::VibrationCount() - pulses, vibration && expected ? 1 : 0);
        }
    }
    // The last toggle leaves slow motion switched off, which would otherwise carry over into later
    // tests of the same process.
    dw::KitSettings::Instance().Reset();  // the kit's settings outlive the test
}

}  // namespace
}  // namespace Velmora::Dentwork::View
