#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/generic/SaveSystem.h"
#include "game/levels/LevelManager.h"
#include "game/manager/GameManager.h"
#include "game/view/HudView.h"
#include "game/view/VehicleSelectionView.h"
#include "game/view/ViewManager.h"
#include "tests/game/manager/MainMenuServicesFixture.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::View::test {
namespace {

using Manager::GameManager;

/// The shipped main scene with its top bar; the first frame's count-up to the stored cash has
/// finished when a test starts.
class HudViewTest : public Manager::test::MainMenuServicesFixture {
protected:
    void SetUp() override {
        MainMenuServicesFixture::SetUp();
        OpenMainMenu();
        RunFrames(1);
        RunSeconds(1.1);
        game = GameManager::Instance();
        hud = ViewManager::Instance()->hudView();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(hud, nullptr);
    }

    static std::string CashText() { return TextAt("Views/TopBar/CashBox/CashText"); }
    static std::string TextAt(const std::string& path) {
        return dw::GameObject::Find(path)->GetComponent<dw::Text>()->text();
    }
    /// The cash stored in the player data file, or -1 without one.
    int StoredCash() const {
        const std::string file = ReadSaveFile();
        const size_t at = file.find("\"playerCash\":");
        return at == std::string::npos ? -1 : std::atoi(file.c_str() + at + 13);
    }
    /// The cash changes the way every changer does it: the cash, then the top bar.
    void PayTo(int cash) {
        game->SetPlayerCash(cash);
        hud->UpdateHudCashText(cash);
    }

    GameManager* game = nullptr;
    HudView* hud = nullptr;
};

// The shown form: whole numbers, at least two digits.
TEST(HudViewFormat, CashHasAtLeastTwoDigits) {
    const struct {
        float amount;
        const char* shown;
    } cases[] = {{0.0f, "00"},  {5.0f, "05"},   {7.0f, "07"},      {6.5f, "07"},
                 {6.49f, "06"}, {99.6f, "100"}, {1234.0f, "1234"}, {-5.0f, "-05"}};
    for (const auto& c : cases)
        EXPECT_EQ(HudView::FormatCash(c.amount), c.shown) << c.amount;
}

// Each count-up waits 0.5 s, counts for 0.5 s from where the last one ended and stops on the
// amount; the file holds the new cash as soon as the count-up starts.
TEST_F(HudViewTest, CashCountsUpAfterAHalfSecondAndIsSavedAtOnce) {
    ASSERT_EQ(CashText(), "500");
    const struct {
        int to;
        const char* shown;
    } steps[] = {{0, "00"}, {7, "07"}, {1234, "1234"}, {5, "05"}};
    int from = 500;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.to);
        PayTo(step.to);
        EXPECT_EQ(StoredCash(), step.to) << "saved when the count-up starts";
        RunSeconds(0.45);
        EXPECT_EQ(CashText(), HudView::FormatCash(static_cast<float>(from))) << "still waiting";
        RunSeconds(0.3);
        const int midway = std::atoi(CashText().c_str());
        EXPECT_GT(midway, std::min(from, step.to));
        EXPECT_LT(midway, std::max(from, step.to));
        RunSeconds(0.3);
        EXPECT_EQ(CashText(), step.shown);
        from = step.to;
    }
}

// The next count-up starts from the cash the game manager held when the last one ended, not from
// the amount that one was given.
TEST_F(HudViewTest, NextCountUpStartsFromTheCashHeldAtTheEnd) {
    game->SetPlayerCash(300);
    hud->UpdateHudCashText(200);
    RunSeconds(1.1);
    EXPECT_EQ(CashText(), "200");
    PayTo(1300);
    RunSeconds(0.52);
    const int started = std::atoi(CashText().c_str());
    EXPECT_GE(started, 300);
    EXPECT_LT(started, 400);
}

// A count-up cut short (the bar is gone) has still saved the cash.
TEST_F(HudViewTest, AnInterruptedCountUpHasSavedTheCash) {
    PayTo(900);
    RunSeconds(0.7);
    dw::Object::Destroy(hud->gameObject());
    RunSeconds(1.0);
    EXPECT_EQ(StoredCash(), 900);
    EXPECT_EQ(game->PlayerCash(), 900);
}

// Showing and hiding, with and without the back button: a hidden bar always keeps its back button
// on for the next plain show.
TEST_F(HudViewTest, HidingTheBarKeepsTheBackButtonForTheNextShow) {
    struct Case {
        const char* name;
        void (*act)(HudView&);
        bool bar;
        bool back;
    };
    const std::vector<Case> cases = {
        {"shown without back", [](HudView& h) { h.SetViewActive(true, false); }, true, false},
        {"hidden without back", [](HudView& h) { h.SetViewActive(false, false); }, false, true},
        {"hidden without back, then shown",
         [](HudView& h) {
             h.SetViewActive(true, false);
             h.SetViewActive(false, false);
             h.SetViewActive(true);
         },
         true, true},
        {"hidden", [](HudView& h) { h.SetViewActive(false); }, false, true},
        {"shown with back", [](HudView& h) { h.SetViewActive(true, true); }, true, true},
    };
    dw::GameObject* back = dw::GameObject::Find("Views/TopBar/BackButton");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hud->SetViewActive(true, true);
        c.act(*hud);
        EXPECT_EQ(hud->IsActive(), c.bar);
        EXPECT_EQ(back->activeSelf(), c.back);
    }
}

// Every button of the bar plays the click sound, also when it finds nothing to act on; back does
// not quit while no vehicle view is shown.
TEST_F(HudViewTest, EveryButtonClicks) {
    struct Case {
        const char* name;
        void (*click)(HudView&);
    };
    const std::vector<Case> cases = {
        {"back", [](HudView& h) { h.OnBackBtnClick(); }},
        {"pause", [](HudView& h) { h.OnPauseClick(); }},
        {"settings", [](HudView& h) { h.OnSettingClick(); }},
        {"restart", [](HudView& h) { h.OnRestartClick(); }},
    };
    ViewManager::Instance()->vehicleSelectionView()->gameObject()->SetActive(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunSeconds(1.0);  // lets the last click's sound end
        ASSERT_TRUE(Heard("Audio/Click").empty());
        c.click(*hud);
        EXPECT_EQ(Heard("Audio/Click").size(), 1u);
        EXPECT_FALSE(engine->QuitRequested());
    }
    EXPECT_EQ(game->carController(), nullptr) << "restart acts only on a run in progress";
}

using HudViewFirstFrameTest = Manager::test::MainMenuServicesFixture;

// The engine does not order the first frames of the game manager and the bar: the cash is shown
// and saved also when the bar has not had its own first frame when the game manager calls it.
TEST_F(HudViewFirstFrameTest, CashIsShownAndSavedWhicheverFirstFrameRunsFirst) {
    // The object held back is shown after the first frame, so its first frame comes second.
    for (const char* heldBack : {"Views/TopBar", "MainMenuRoot/GameManager"}) {
        SCOPED_TRACE(std::string("second: ") + heldBack);
        WriteSaveFile(R"({"playerCash":1234})");
        engine.reset();
        engine = std::make_unique<dw::Engine>(MakeConfig());
        OpenMainMenu();
        dw::GameObject* later = dw::GameObject::Find(heldBack);
        later->SetActive(false);
        RunFrames(1);
        later->SetActive(true);
        RunFrames(1);
        EXPECT_NE(ReadSaveFile().find("\"playerCash\":1234,"), std::string::npos) << ReadSaveFile();
        RunSeconds(1.1);
        dw::Text* cash = dw::GameObject::Find("Views/TopBar/CashBox/CashText")->GetComponent<dw::Text>();
        EXPECT_EQ(cash->text(), "1234");
        // The next count-up starts from the shown cash.
        GameManager::Instance()->SetPlayerCash(1300);
        ViewManager::Instance()->hudView()->UpdateHudCashText(1300);
        RunSeconds(0.52);
        EXPECT_GE(std::atoi(cash->text().c_str()), 1234);
    }
}

}  // namespace
}  // namespace Velmora::Dentwork::View::test
