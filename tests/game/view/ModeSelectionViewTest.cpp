/*
 * Opens the mode selection screen in a loaded menu scene and checks what choosing a mode changes
 * and how the buttons turn into view. SetUp loads the scene, runs one frame and keeps the view;
 * each test then drives that view, by its own calls or a button press, and steps time by hand.
 * Results are read back from the level manager, the alert, the map, the sound history and the
 * analytics file. The last two only grow, so they are compared as differences around an action.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelManager.h"
#include "game/view/AlertsPopPanelView.h"
#include "game/view/LevelSelectionView.h"
#include "game/view/ModeSelectionView.h"
#include "game/view/VehicleSelectionView.h"
#include "tests/game/view/MenuViewsFixture.h"

namespace Velmora::Dentwork::View {
namespace {

using Levels::Core::LevelMode;
using Levels::Manager::LevelManager;

class ModeSelectionViewTest : public test::MenuViewsFixture {
protected:
    void SetUp() override {
        MenuViewsFixture::SetUp();
        OpenMenus();
        RunFrames(1);
        view = Views()->modeSelectionView();
        ASSERT_NE(view, nullptr);
    }

    static dw::GameObject* Button(const std::string& name) {
        return dw::GameObject::Find("Canvas/ModeSelectionView/" + name);
    }
    // The button's turn about its vertical axis, in degrees between -180 and 180.
    static float Yaw(const std::string& name) {
        // Adding 540 before the modulo moves the wrap point to the half turn and keeps the operand
        // positive, as fmod keeps its sign. An angle stored as 270 gives 810, then 90, then -90; 0
        // gives 540, then 180, then 0. A half turn reads as -180.
        float yaw = std::fmod(Button(name)->transform()->localEulerAngles().y + 540.0f, 360.0f) - 180.0f;
        return yaw;
    }
    static std::vector<float> Yaws() { return {Yaw("TrailsBtn"), Yaw("ArenaBtn"), Yaw("DerbyBtn")}; }
    // Holds all three buttons to the same angle within half a degree, so they must turn together.
    static void ExpectYaws(float expected, const std::string& when) {
        for (float yaw : Yaws())
            EXPECT_NEAR(yaw, expected, 0.5f) << when;
    }
    static AlertsPopPanelView* Alert() { return Views()->alertsPopPanelView(); }
    static std::string AlertText() {
        return dw::GameObject::Find("Canvas/AlertsPopPanelView/AlertText")->GetComponent<dw::Text>()->text();
    }

    ModeSelectionView* view = nullptr;
};

TEST_F(ModeSelectionViewTest, EachModeButtonRecordsItsModeButOnlyTrailsOpensTheMap) {
    struct Case {
        const char* button;
        LevelMode mode;
        bool opensMap;
        const char* reported;
    };
    const std::vector<Case> cases = {
        {"TrailsBtn", LevelMode::Trails, true, "Selected_Mode_TRAILS"},
        {"ArenaBtn", LevelMode::Arena, false, "Selected_Mode_ARENA"},
        {"DerbyBtn", LevelMode::Derby, false, "Selected_Mode_DERBY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        view->SetViewActive(true);
        RunSeconds(1.5);  // the buttons have turned and any earlier alert has gone
        // An alert left over from the Arena row would otherwise satisfy the Derby row's check
        // without a new one being shown.
        ASSERT_FALSE(Alert()->gameObject()->activeInHierarchy());
        const int clicks = Started("Audio/Click");
        // The Trails row leaves the map open; unless it is hidden here, the Arena row could find
        // it active and fail.
        Views()->levelSelectionView()->gameObject()->SetActive(false);
        const int reports = Reported(c.reported);

        Button(c.button)->GetComponent<dw::Button>()->Press();  // as the scene binds it

        EXPECT_EQ(LevelManager::Instance()->GetSelectedLevelMode(), c.mode);
        EXPECT_EQ(Views()->levelSelectionView()->IsActive(), c.opensMap);
        // Each press must show either the map or the alert, not both.
        EXPECT_EQ(Alert()->gameObject()->activeInHierarchy(), !c.opensMap);
        if (!c.opensMap) {
            EXPECT_EQ(AlertText(), "Coming Soon!!");
            EXPECT_TRUE(view->IsActive()) << "the screen stays open";
        }
        EXPECT_EQ(Started("Audio/Click") - clicks, 1);
        EXPECT_EQ(Reported(c.reported) - reports, 1);
        // Leaving the screen (back to the showroom) keeps the mode until another is chosen.
        view->SetViewActive(false);
        EXPECT_FALSE(view->IsActive());
        EXPECT_EQ(LevelManager::Instance()->GetSelectedLevelMode(), c.mode);
    }
}

TEST_F(ModeSelectionViewTest, OpeningHidesTheShowroomAndFlipsTheButtonsInHalfASecondLater) {
    Views()->vehicleSelectionView()->gameObject()->SetActive(true);
    view->SetViewActive(true);
    EXPECT_TRUE(view->IsActive());
    EXPECT_FALSE(Views()->vehicleSelectionView()->IsActive()) << "the showroom is hidden";
    EXPECT_EQ(BackLabel(), "BACK") << "the top bar's back button is labelled for this screen";
    ExpectYaws(-90.0f, "edge-on at once");
    // The waits add up to 0.49, 0.55 and 0.62 s after opening: before the turn, within it and
    // after it.
    RunSeconds(0.49);
    ExpectYaws(-90.0f, "still edge-on before the delay has passed");
    RunSeconds(0.06);
    for (float yaw : Yaws()) {
        EXPECT_GT(yaw, -90.0f) << "turning";
        EXPECT_LT(yaw, 0.0f) << "turning";
    }
    RunSeconds(0.07);
    ExpectYaws(0.0f, "facing the player 0.6 s after opening");

    // Reopening in the middle of a turn starts over from edge-on and still ends facing the player.
    view->SetViewActive(false);
    view->SetViewActive(true);
    // 0.55 s lands inside the turn, as the samples above show.
    RunSeconds(0.55);
    view->SetViewActive(true);
    ExpectYaws(-90.0f, "each opening resets the buttons");
    // A surviving first turn would be 0.85 s old by now and long finished, so edge-on buttons
    // prove it was dropped.
    RunSeconds(0.3);
    ExpectYaws(-90.0f, "the interrupted turn does not go on");
    RunSeconds(0.32);
    ExpectYaws(0.0f, "no earlier turn adds to the last one");
    RunSeconds(1.0);
    ExpectYaws(0.0f, "and nothing turns them further");
}

TEST_F(ModeSelectionViewTest, ReturningToTheMapThroughTrailsRecordsAndReportsTrailsAgain) {
    view->SetViewActive(true);
    // Choosing Derby first means the later Trails result can't be a leftover selection.
    view->OnDerbyModeClick();
    ASSERT_EQ(LevelManager::Instance()->GetSelectedLevelMode(), LevelMode::Derby);
    const int reports = Reported("Selected_Mode_TRAILS");
    view->SetViewActive(false);
    // What the game manager does after a completed level, and the fail panel after a skip.
    view->OnTrailsModeClick();
    EXPECT_EQ(LevelManager::Instance()->GetSelectedLevelMode(), LevelMode::Trails);
    EXPECT_EQ(LevelManager::Instance()->GetSelectedLevelModeName(), "TRAILS");
    EXPECT_EQ(Reported("Selected_Mode_TRAILS") - reports, 1);
}

}  // namespace
}  // namespace Velmora::Dentwork::View
