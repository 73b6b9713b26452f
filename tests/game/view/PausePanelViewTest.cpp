/*
 * Drives the shipped pause panel through its public calls and its buttons, inside the scene that
 * PanelsFixture opens. The tests follow the panel from filling its objective rows, through the
 * timed opening in which the title grows before the rows appear, to the three buttons that close
 * it. Each test reuses one panel for all its cases, so the cases also show that nothing from an
 * earlier opening lingers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/LevelManager.h"
#include "game/view/PausePanelView.h"
#include "tests/game/view/PanelsFixture.h"

namespace Velmora::Dentwork::View {
namespace {

using Levels::Core::TrailModeLevel;
using Levels::Manager::LevelManager;

const std::string kPausePanel = "Canvas/PausePanelView/Panel/";
// Row indices therefore run from 0 to 3; a lookup past them would find no object to read.
constexpr int kRows = 4;  // rows of the shipped panel

class PausePanelViewTest : public test::PanelsFixture {
protected:
    void SetUp() override {
        PanelsFixture::SetUp();
        // The scene has to be open before the panel is fetched, since the view registry is one of
        // its components. A failed assertion in here keeps the test body from running with a null
        // panel.
        OpenPanels();
        panel = Views()->pausePanelView();
        ASSERT_NE(panel, nullptr);
    }
    // Which rows are shown, in display order.
    static std::vector<bool> RowsShown() {
        std::vector<bool> shown;
        for (int i = 0; i < kRows; ++i)
            shown.push_back(At(kPausePanel + "Objectives/TaskRow" + std::to_string(i))->activeSelf());
        return shown;
    }
    // Each message carries its index, so a row filled from the wrong objective fails the text
    // check. isDone is left to the caller.
    static std::vector<TrailModeLevel::TrailObjective> Objectives(int n) {
        std::vector<TrailModeLevel::TrailObjective> objectives(n);
        for (int i = 0; i < n; ++i)
            objectives[i].message = "objective " + std::to_string(i);
        return objectives;
    }

    PausePanelView* panel = nullptr;
};

TEST_F(PausePanelViewTest, TheRowsShowTheObjectivesAndHideTheRest) {
    struct Case {
        int objectives;
        std::vector<bool> shown;
    };
    const std::vector<Case> cases = {
        {2, {true, true, false, false}},
        {0, {false, false, false, false}},
        {6, {true, true, true, true}},  // objectives beyond the rows are not listed
        {1, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectives);
        std::vector<TrailModeLevel::TrailObjective> objectives = Objectives(c.objectives);
        // Marks the odd indices done: with two objectives, row 0 must have no tick and row 1 must
        // have one.
        for (size_t i = 0; i < objectives.size(); ++i)
            objectives[i].isDone = i % 2 == 1;
        panel->SetTaskScrollView(objectives);
        EXPECT_EQ(RowsShown(), c.shown);
        // Six objectives give min(6, 4) = 4, so only rows 0 to 3 are read; zero objectives skip
        // the loop.
        for (int i = 0; i < std::min(c.objectives, kRows); ++i) {
            const std::string row = kPausePanel + "Objectives/TaskRow" + std::to_string(i);
            EXPECT_EQ(TextAt(row + "/TaskText"), "objective " + std::to_string(i)) << i;
            EXPECT_EQ(At(row + "/Tick")->activeSelf(), i % 2 == 1) << i;
        }
        // Hides the rows whatever their content, so the next case starts with none shown.
        panel->SetTaskMessagesActive(false);
        EXPECT_EQ(RowsShown(), std::vector<bool>(kRows, false));
    }
}

TEST_F(PausePanelViewTest, OpeningRaisesThePauseAndListsTheObjectivesOnceTheTitleHasGrown) {
    // The first shipped level has two objectives, the second three.
    struct Case {
        int level;
        std::vector<bool> shown;
    };
    const std::vector<Case> cases = {{0, {true, true, false, false}}, {1, {true, true, true, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Chosen before opening, because SetViewActive is given no level: the rows follow from the
        // selection alone.
        LevelManager::Instance()->SetSelectedLevelIndex(c.level);
        panel->SetViewActive(true);
        EXPECT_TRUE(Game()->IsGamePaused());
        EXPECT_EQ(ScaleOf(kPausePanel + "PanelTittleHolder"), 0.0f);
        EXPECT_EQ(RowsShown(), std::vector<bool>(kRows, false)) << "hidden while the title grows";
        // Still within the growth: the title has a size but the rows must wait. The next 0.15 s
        // bring the total to 0.35 s, by which the title is at full scale and the rows are listed.
        RunSeconds(0.2);
        EXPECT_GT(ScaleOf(kPausePanel + "PanelTittleHolder"), 0.0f);
        EXPECT_EQ(RowsShown(), std::vector<bool>(kRows, false));
        RunSeconds(0.15);
        EXPECT_FLOAT_EQ(ScaleOf(kPausePanel + "PanelTittleHolder"), 1.0f);
        EXPECT_EQ(RowsShown(), c.shown);
        // Reopening at once hides them again until the title has grown anew.
        panel->SetViewActive(true);
        EXPECT_EQ(RowsShown(), std::vector<bool>(kRows, false));
        RunSeconds(0.35);
        EXPECT_EQ(RowsShown(), c.shown);
        panel->SetViewActive(false);
        EXPECT_FALSE(Game()->IsGamePaused());
    }
}

TEST_F(PausePanelViewTest, ResumeRestartAndHomeCloseThePanelAndLowerThePause) {
    struct Case {
        const char* button;
        // The screens afterwards, from a run (gameplay view shown, the others hidden).
        bool gamePlay, showroom, levelStarted;
    };
    const std::vector<Case> cases = {
        {"ResumeButton", true, false, false},  // back to the run (no vehicle is placed here)
        {"RestartButton", true, false, true},
        {"HomeButton", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Puts the screens back to those of a run, as the button of the case before may have
        // switched them.
        ShowViews(false, true, false, false);
        panel->SetViewActive(true);
        // Longer than the 0.35 s the opening needs, so the button is pressed on a fully grown
        // panel.
        RunSeconds(0.4);
        ASSERT_TRUE(Game()->IsGamePaused());
        // Both counts run on through the whole test, so they are taken before the press and only
        // the difference is compared.
        const int starts = Reported("Level_Start_0");
        const int clicks = Started("Audio/Click");
        ButtonAt(kPausePanel + c.button)->Press();
        EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
        EXPECT_FALSE(Game()->IsGamePaused());
        EXPECT_EQ(Shown("Views/GamePlay"), c.gamePlay);
        EXPECT_EQ(Shown("Views/Showroom"), c.showroom);
        // The showroom flag serves for the top bar too, as both are expected only after
        // HomeButton.
        EXPECT_EQ(Shown("Views/Hud"), c.showroom) << "the top bar comes back at home only";
        EXPECT_EQ(Reported("Level_Start_0") - starts, c.levelStarted ? 1 : 0) << "the level is started anew";
        EXPECT_EQ(Started("Audio/Click") - clicks, 1);
    }
}

}  // namespace
}  // namespace Velmora::Dentwork::View
