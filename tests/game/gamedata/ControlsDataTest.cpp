/*
 * Follows the control settings from the file in the save folder to the live kit settings and back.
 * One test writes different file contents and compares what Load returns with adjusted defaults.
 * The other restarts the main menu services on a file with an off-screen button, edits the layout
 * through the editor view and restarts again to see the same layout return. The live settings are
 * shared by the whole process, so they must be reset between tests and before a restart that is
 * meant to prove something.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Tilt.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehiclekit/KitSettings.h"
#include "engine/vehiclekit/MobileDrivingButtons.h"
#include "game/gamedata/ControlsData.h"
#include "game/generic/SaveSystem.h"
#include "game/view/TouchLayoutEditorView.h"
#include "tests/game/manager/MainMenuServicesFixture.h"

namespace Velmora::Dentwork::PlayerData {
namespace {

namespace fs = std::filesystem;
using Kind = dw::DrivingButtonKind;

// The controls file in the save folder, with a controls file of a previous run written beforehand;
// the shipped main scene reads it at start-up.
class ControlsDataTest : public Manager::test::MainMenuServicesFixture {
protected:
    // The kit settings and the tilt state outlive the engine, so without these resets one test's
    // layout would leak into the next.
    void TearDown() override {
        dw::KitSettings::Instance().Reset();
        dw::Tilt::Reset();
        MainMenuServicesFixture::TearDown();
    }
    // With the suffix ".corrupt" this names the copy kept aside.
    fs::path File(const std::string& suffix = "") const {
        return dataDir / "Saves" / (std::string(ControlsData::kFileName) + suffix);
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(ControlsDataTest, TheControlsFileIsReadOverTheDefaultsAndAnUnreadableOneIsKeptAside) {
    Generic::SaveSystem::Init();
    struct Case {
        const char* what;
        const char* text;                           // null: no file
        bool corrupt;                               // kept aside as unreadable
        std::function<void(ControlsData&)> expect;  // changes the defaults into what is read
    };
    // Damage is handled at two levels. Text that does not parse to an object is corrupt as a
    // whole, so the truncated row loses even its readable opacity of 0.4. In a valid object a bad
    // value costs just its own field. 1e39 is a valid JSON number but beyond the float limit of
    // about 3.4e38, so the default stays.
    const Case cases[] = {
        {"first start", nullptr, false, [](ControlsData&) {}},
        {"some keys", R"({"opacity":0.4,"buttons":{"Gas":{"x":0.5,"size":240}}})", false,
         [](ControlsData& d) {
             d.touchLayout.opacity = 0.4f;
             d.touchLayout.places[size_t(Kind::Gas)].position.x = 0.5f;
             d.touchLayout.places[size_t(Kind::Gas)].size = 240.0f;
         }},
        {"tilt", R"({"tiltSteering":true,"tiltZeroDegrees":-7.5,"mirrored":true})", false,
         [](ControlsData& d) {
             d.tiltSteering = true;
             d.tiltZeroDegrees = -7.5f;
             d.touchLayout.mirrored = true;
         }},
        {"wrong kinds", R"({"opacity":"faint","tiltSteering":3,"tiltZeroDegrees":[1]})", false,
         [](ControlsData&) {}},
        {"numbers past a float",
         R"({"opacity":1e39,"tiltZeroDegrees":-1e39,"buttons":{"Gas":{"x":1e300,"y":-4e38}}})", false,
         [](ControlsData&) {}},
        {"truncated", R"({"opacity":0.4,"butt)", true, [](ControlsData&) {}},
        {"not an object", "[1,2]", true, [](ControlsData&) {}},
        {"empty", "", true, [](ControlsData&) {}},
        {"binary garbage", "\x01\xff{garbage", true, [](ControlsData&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files go before each case; a copy left by an earlier one would make the check for
        // the corrupt file meaningless.
        fs::remove(File());
        fs::remove(File(".corrupt"));
        if (c.text) {
            fs::create_directories(dataDir / "Saves");
            std::ofstream(File(), std::ios::binary) << c.text;
        }
        ExpectError(ControlsData::kFileName);
        ControlsData expected;
        // Starts from the defaults and applies only what the case should change, so fields that
        // must stay untouched are compared as well.
        c.expect(expected);
        const ControlsData live = ControlsData::Load();
        EXPECT_EQ(live.touchLayout, expected.touchLayout);
        EXPECT_EQ(live.tiltSteering, expected.tiltSteering);
        EXPECT_FLOAT_EQ(live.tiltZeroDegrees, expected.tiltZeroDegrees);
        EXPECT_EQ(fs::exists(File(".corrupt")), c.corrupt);
        if (c.corrupt) {
            // The copy holds the bad content byte for byte.
            EXPECT_EQ(Read(File(".corrupt")), c.text);
        }
        // An unreadable file is copied and not moved, so the original is still in place after
        // loading.
        EXPECT_EQ(fs::exists(File()), c.text != nullptr) << "reading writes nothing";
    }
}

TEST_F(ControlsDataTest, TheEditorStoresWhatTheNextStartShowsAndPullsOffScreenButtonsBack) {
    fs::create_directories(dataDir / "Saves");
    std::ofstream(File(), std::ios::binary) << R"({"buttons":{"Brake":{"x":3.0,"y":-2.0}}})";
    // The file must be written before this, as the controls are read at start-up.
    Restart();
    // A run's buttons keep the stored place only as far as the screen allows.
    dw::GameObject* buttonsObject = Make("Buttons");
    auto* buttons = buttonsObject->AddComponent<dw::MobileDrivingButtons>();
    dw::KitSettings::Instance().mobileControlsEnabled = true;
    RunFrames(1);
    auto* brake = dynamic_cast<dw::RectTransform*>(buttons->Placeable(Kind::Brake));
    ASSERT_NE(brake, nullptr);
    // The stored x of 3 and y of -2 are pulled back until the anchor lies 90 units inside the
    // edge. On a parent 1800 wide, x would be 1 - 90 / 1800 = 0.95.
    const glm::vec2 parent = brake->ParentRect().size;
    EXPECT_NEAR(brake->anchorMin().x, 1.0f - 90.0f / parent.x, 1e-4f);
    EXPECT_NEAR(brake->anchorMin().y, 90.0f / parent.y, 1e-4f);

    auto* editor = dw::GameObject::Find("Views/SettingPanelView/TouchLayoutEditor")
                       ->GetComponent<View::TouchLayoutEditorView>();
    ASSERT_NE(editor, nullptr);
    editor->SetViewActive(true);
    EXPECT_LT(editor->Layout().ShownPosition(Kind::Brake).x, 1.0f) << "the editor shows it on screen too";
    // The place is set before mirroring, so it is stored as x = 0.3 and shown at 1 - 0.3 = 0.7,
    // which is checked after the restart.
    editor->MoveTo(Kind::Gas, {0.3f, 0.4f});
    editor->OnMirrorClick();
    editor->OnOpacitySliderValueChange(0.9f);
    // A phone held turned by 12 degrees at rest: tilt steering is offered, chosen and calibrated.
    dw::Tilt::Feed({-std::sin(glm::radians(12.0f)), std::cos(glm::radians(12.0f)), 0.0f});
    editor->OnTiltClick();
    EXPECT_TRUE(
        dw::GameObject::Find("Views/SettingPanelView/TouchLayoutEditor/Toolbar/TiltGroup")->activeSelf());
    editor->OnCalibrateClick();
    // Copied before the editor closes, so the later comparisons do not depend on the state of the
    // view.
    const dw::TouchLayout edited = editor->Layout();
    editor->OnDoneClick();
    EXPECT_FALSE(editor->IsActive());
    EXPECT_EQ(dw::KitSettings::Instance().touchLayout, edited) << "live at once";

    // Wipes the live values, so that after the restart the edited layout can have come only from
    // the file.
    dw::KitSettings::Instance().Reset();
    Restart();
    EXPECT_EQ(dw::KitSettings::Instance().touchLayout, edited);
    EXPECT_NEAR(dw::KitSettings::Instance().touchLayout.ShownPosition(Kind::Gas).x, 0.7f, 1e-5f)
        << "mirrored";
    EXPECT_FLOAT_EQ(dw::KitSettings::Instance().touchLayout.opacity, 0.9f);
    EXPECT_TRUE(dw::KitSettings::Instance().tiltSteeringEnabled);
    EXPECT_NEAR(dw::KitSettings::Instance().tiltZeroDegrees, 12.0f, 1e-3f);
}

}  // namespace
}  // namespace Velmora::Dentwork::PlayerData
