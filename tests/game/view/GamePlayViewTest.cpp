/*
 * Tests the gameplay view as it ships, from the speed, boost and damage displays to the flying
 * cash symbols, the task prompt and the driving buttons. Open() copies the shipped content, builds
 * a scene around the view's template and fetches the view from the registry; the tests then call
 * the view's methods and read the results back from scene objects by path. Timed effects are
 * measured in game time from a noted start. The last test also needs a GPU, because it reads drawn
 * pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/vehiclekit/KitSettings.h"
#include "engine/vehiclekit/MobileDrivingButtons.h"
#include "game/manager/GameManager.h"
#include "game/view/GamePlayView.h"
#include "game/view/HudView.h"
#include "game/view/PopWorldCanvasCash.h"
#include "game/view/ViewManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MainMenuScene.h"

namespace Velmora::Dentwork::View {
namespace {

// Scene paths of the view and of its damage schematic; the lookups below append object names to
// them.
const std::string kView = "Canvas/GamePlayView/";
const std::string kSlots = kView + "DamageLayout/Schematic/";
// The order is part of the contract: hood, trunk, roof, four fenders, four doors, four wheels. It
// matches the arguments of InitDamageLayoutElements and the columns of the schematic test's table,
// so index i means the same slot everywhere.
const std::vector<std::string> kSlotNames = {
    "Hood",    "Trunk",   "SunRoofHead", "Fender_FL", "Fender_FR", "Fender_RL", "Fender_RR", "Door_FL",
    "Door_FR", "Door_RL", "Door_RR",     "Wheel_FL",  "Wheel_FR",  "Wheel_RL",  "Wheel_RR"};

// The shipped gameplay view under a 1920 x 1080 canvas, reached through the view registry, with a
// camera looking down +z from (0, 1, -10). The registry, the top bar and the game manager are bare
// components on inactive objects.
class GamePlayViewTest : public dw::test::EngineFixture {
protected:
    // The kit settings and the screen resolution belong to the process and not to the engine, so a
    // change left behind would leak into the tests that run next.
    void TearDown() override {
        EngineFixture::TearDown();
        // The view's driving buttons switch the kit's on-screen controls on for the whole process.
        dw::KitSettings::Instance().Reset();
        dw::Screen::SetResolution(1920, 1080);
    }

    // Opens the test scene; `viewFields` overrides fields of the view on its template copy.
    void Open(const nlohmann::json& viewFields = nlohmann::json::object()) {
        // A test may call Open() more than once, and the content needs copying just the first
        // time. Writing the .keep file comes first so that contentDir is set when the copy uses
        // it.
        if (contentDir.empty()) {
            WriteContent("Scenes/.keep", "");
            dw::test::MainMenuScene::CopyShippedContent(contentDir);
        }
        // The id "gp" is what the registry's _gamePlayView reference below points to.
        nlohmann::json gameplay = {{"template", "Templates/Views/GamePlayView"}, {"id", "gp"}};
        // The override list holds a single entry, and its empty path addresses the root object of
        // the template. Without any fields the key is left out, so the view runs with its shipped
        // values.
        if (!viewFields.empty())
            gameplay["overrides"] = {{{"path", ""}, {"component", "GamePlayView"}, {"fields", viewFields}}};
        nlohmann::json scene = nlohmann::json::parse(R"({"kind": "scene", "objects": [
            {"name": "Camera", "transform": {"localPosition": [0, 1, -10]},
             "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
            {"name": "Views",
             "components": [{"type": "ViewManager", "fields": {
                "_gamePlayView": {"ref": "gp", "component": "GamePlayView"},
                "_hudView": {"ref": "hud", "component": "HudView"}}}],
             "children": [
                {"id": "hud", "name": "Hud", "active": false, "components": [{"type": "HudView"}]},
                {"name": "Game", "active": false, "components": [{"type": "GameManager"}]}]}]})");
        // The canvas goes in at index 1, which gives the order Camera, Canvas, Views and puts the
        // view ahead of the registry that refers to it.
        scene["objects"].insert(scene["objects"].begin() + 1,
                                dw::test::MainMenuScene::Canvas(nlohmann::json::array({gameplay})));
        WriteContent("Scenes/GamePlayViewTest.json", scene.dump(2));
        engine->scenes().SetBuildList({"GamePlayViewTest"});
        ASSERT_TRUE(engine->scenes().LoadScene("GamePlayViewTest"));
        // One frame runs before the registry is asked for the view, so the scene has started by
        // then.
        RunFrames(1);
        view = ViewManager::Instance()->gamePlayView();
        ASSERT_NE(view, nullptr);
    }

    // Uses EXPECT_NE because ASSERT cannot be used in a function that returns a value; the message
    // prints the path that was not found.
    static dw::GameObject* At(const std::string& path) {
        dw::GameObject* go = dw::GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    static std::string TextAt(const std::string& path) { return At(path)->GetComponent<dw::Text>()->text(); }
    static float FillAt(const std::string& path) {
        return At(path)->GetComponent<dw::UiImage>()->fillAmount();
    }
    // Returns the pointer itself. The schematic tests compare it with the result of Picture(), so
    // they rely on Resources::Load handing out the same sprite for the same path.
    static dw::Sprite* SlotSprite(const std::string& slot) {
        return At(kSlots + slot)->GetComponent<dw::UiImage>()->sprite();
    }
    // The shipped schematic picture of a slot's kind ("Normal", "Damaged" or "Disabled").
    static dw::Sprite* Picture(const std::string& slot, const std::string& look) {
        // Searching backwards from position 0 matches a prefix only. "Wheel_FL" with "Damaged"
        // gives UI/Sprites/Damage/WheelDamaged, while "Hood" gives UI/Sprites/Damage/PartDamaged.
        const std::string kind = slot.rfind("Wheel", 0) == 0 ? "Wheel" : "Part";
        return dw::Resources::Load<dw::Sprite>("UI/Sprites/Damage/" + kind + look);
    }
    // Collects the cash symbols that are direct children of the canvas, inactive ones included;
    // any that sit deeper, such as inside the view, are left out. The flight test takes the last
    // entry as the newest symbol.
    static std::vector<PopWorldCanvasCash*> Symbols() {
        std::vector<PopWorldCanvasCash*> out;
        for (PopWorldCanvasCash* symbol : At("Canvas")->GetComponentsInChildren<PopWorldCanvasCash>(true))
            if (symbol->gameObject()->transform()->parent() == At("Canvas")->transform())
                out.push_back(symbol);
        return out;
    }
    // Runs frames until `seconds` have passed since `start` (game time).
    void RunUntil(double start, double seconds) {
        // Runs whole frames, so it may stop up to one frame late. Since the time is measured from
        // `start`, that excess does not add up over several calls, and a moment already past
        // returns at once.
        while (dw::Time::time() - start < seconds)
            RunFrames(1);
    }

    GamePlayView* view = nullptr;
};

TEST_F(GamePlayViewTest, SpeedAndBoostAreShownAsGiven) {
    Open();
    view->SetViewActive(true);
    struct Speed {
        float kmh;
        const char* shown;
    };
    // The readout is rounded to a whole number: 87.6 and 87.5 both become 88, and 2.4 becomes 2.
    for (const Speed& s :
         std::vector<Speed>{{87.6f, "88"}, {87.5f, "88"}, {2.4f, "2"}, {0.0f, "0"}, {140.0f, "140"}}) {
        view->SetSpeedHudText(s.kmh);
        EXPECT_EQ(TextAt(kView + "SpeedHud/SpeedText"), s.shown) << s.kmh;
    }

    // The start of a run shows the box with the unit; hiding it leaves the readout as it was.
    view->SetSpeedHudText(42.0f, "MPH", true);
    EXPECT_EQ(TextAt(kView + "SpeedHud/SpeedUnitText"), "MPH");
    // Called without a unit, the method puts back KM/H, replacing the MPH set just before.
    view->SetSpeedHudText(0.0f, true);
    EXPECT_TRUE(At(kView + "SpeedHud")->activeSelf());
    EXPECT_EQ(TextAt(kView + "SpeedHud/SpeedText"), "0");
    EXPECT_EQ(TextAt(kView + "SpeedHud/SpeedUnitText"), "KM/H");
    // With the last argument false the box is hidden and the other two are ignored, so neither 99
    // nor MPH may appear.
    view->SetSpeedHudText(99.0f, "MPH", false);
    EXPECT_FALSE(At(kView + "SpeedHud")->activeSelf());
    EXPECT_EQ(TextAt(kView + "SpeedHud/SpeedText"), "0");
    EXPECT_EQ(TextAt(kView + "SpeedHud/SpeedUnitText"), "KM/H");
    // The unit can be set on its own, even though the box is hidden at this point.
    view->SetSpeedHudUnitText("KPH");
    EXPECT_EQ(TextAt(kView + "SpeedHud/SpeedUnitText"), "KPH");

    const std::string bar = kView + "BoostBar/NOS_Icon_Filler";
    const std::string ring = kView + "ControlsPanel/NOS_Btn/NOS_Radial_Filler";
    struct Boost {
        float amount, timer, timerMax;
        float bar, ring;
    };
    // The bar shows the amount out of 100, so 40 fills 0.4 of it. The ring shows timer over
    // timerMax, so 1.5 of 3 fills half.
    const std::vector<Boost> boosts = {
        {40.0f, 1.5f, 3.0f, 0.4f, 0.5f},
        {100.0f, 3.0f, 3.0f, 1.0f, 1.0f},
        {0.0f, 0.0f, 3.0f, 0.0f, 0.0f},
        {25.0f, 1.0f, 0.0f, 0.25f, 0.0f},  // a timer without a length leaves the ring empty
    };
    for (const Boost& b : boosts) {
        view->NOS_Icon_Filler_Update(b.amount);
        view->NOS_Radial_Filler_Update(b.timer, b.timerMax);
        EXPECT_FLOAT_EQ(FillAt(bar), b.bar) << b.amount;
        EXPECT_FLOAT_EQ(FillAt(ring), b.ring) << b.timer << " of " << b.timerMax;
    }
}

TEST_F(GamePlayViewTest, SchematicShowsOnlyExistingPartsAndColoursThemByStrength) {
    Open();
    view->SetViewActive(true);
    struct Run {
        const char* name;
        std::vector<bool> exists;       // per slot, in slot order
        std::vector<float> strength;    // per slot: hood, trunk, chassis frame, fenders, doors, wheels
        std::vector<const char*> look;  // per slot, after the update
    };
    // A part counts as damaged strictly below 15: 15.0 and 15.01 stay normal, while 14.9 and 14.99
    // do not. In the second run the missing parts also have strength 0 and must still look
    // disabled, whereas the existing hood and front left wheel turn damaged.
    const std::vector<Run> runs = {
        {"all parts, the 15 % edge",
         std::vector<bool>(15, true),
         {15.0f, 14.9f, 100.0f, 0.0f, 50.0f, 15.01f, 14.99f, 100.0f, 1.0f, 30.0f, 14.0f, 100.0f, 0.0f, 100.0f,
          0.0f},
         {"Normal", "Damaged", "Normal", "Damaged", "Normal", "Normal", "Damaged", "Normal", "Damaged",
          "Normal", "Damaged", "Normal", "Damaged", "Normal", "Damaged"}},
        {"a hatch without trunk, rear doors or chassis frame",
         {true, false, false, true, true, true, true, true, true, false, false, true, true, true, true},
         {0.0f, 0.0f, 0.0f, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 0.0f, 0.0f, 0.0f, 100.0f, 100.0f,
          100.0f},
         {"Damaged", "Disabled", "Disabled", "Normal", "Normal", "Normal", "Normal", "Normal", "Normal",
          "Disabled", "Disabled", "Damaged", "Normal", "Normal", "Normal"}},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.name);
        const std::vector<bool>& e = r.exists;
        view->InitDamageLayoutElements(e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8], e[9], e[10],
                                       e[11], e[12], e[13], e[14]);
        // Before any strength has been reported, existing parts must look normal and missing ones
        // disabled.
        for (size_t i = 0; i < kSlotNames.size(); ++i)
            EXPECT_EQ(SlotSprite(kSlotNames[i]), Picture(kSlotNames[i], e[i] ? "Normal" : "Disabled"))
                << kSlotNames[i] << " at the start of the run";

        const std::vector<float>& s = r.strength;
        // Overall and bumpers have no slot: even crushed ones change nothing.
        view->UpdateDamageLayoutStats(0.0f, s[0], s[1], s[2], 0.0f, 0.0f, s[3], s[4], s[5], s[6], s[7], s[8],
                                      s[9], s[10], s[11], s[12], s[13], s[14]);
        for (size_t i = 0; i < kSlotNames.size(); ++i)
            EXPECT_EQ(SlotSprite(kSlotNames[i]), Picture(kSlotNames[i], r.look[i])) << kSlotNames[i];

        // A part seen damaged turns back when a later figure says it is whole (as after a repair).
        view->UpdateDamageLayoutStats(100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f,
                                      100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f);
        // Full strength does not bring a missing part to life: its slot stays disabled.
        for (size_t i = 0; i < kSlotNames.size(); ++i)
            EXPECT_EQ(SlotSprite(kSlotNames[i]), Picture(kSlotNames[i], e[i] ? "Normal" : "Disabled"))
                << kSlotNames[i] << " whole again";
    }
}

TEST_F(GamePlayViewTest, WheelSlotsFollowTheContentFlag) {
    // Both passes use the same fixture, so the second Open() writes the scene again and reloads it
    // with the other flag value.
    for (bool wheels : {true, false}) {
        SCOPED_TRACE(wheels ? "wheels shown" : "wheels hidden");
        Open({{"IsWheelsDamageLayout", wheels}});
        view->SetViewActive(true);
        for (const std::string& slot : kSlotNames) {
            const bool isWheel = slot.rfind("Wheel", 0) == 0;
            // Slots that are not wheels must be active whatever the flag says; wheel slots follow
            // it.
            EXPECT_EQ(At(kSlots + slot)->activeSelf(), !isWheel || wheels) << slot;
        }
    }
}

TEST_F(GamePlayViewTest, ShowingHidesTheTopBarShowsTheCashAndTurnsTheDamageReadoutOff) {
    Open();
    // Set before the view is shown, so the cash text can be checked right after SetViewActive.
    Manager::GameManager::Instance()->SetPlayerCash(1234);
    // Showing has to end with the read-out off from either starting state, which is why both are
    // tried.
    for (bool readoutOn : {true, false}) {
        SCOPED_TRACE(readoutOn ? "read-out on before" : "read-out off before");
        view->SetDamageStatPanel(readoutOn);
        EXPECT_EQ(At(kView + "DamageStatPanel")->activeSelf(), readoutOn);
        dw::GameObject* bar = ViewManager::Instance()->hudView()->gameObject();
        // The bar is inactive in the scene, so it is switched on first; otherwise the check that
        // showing hides it would pass without proving anything.
        bar->SetActive(true);
        view->SetViewActive(true);
        EXPECT_TRUE(view->gameObject()->activeInHierarchy());
        EXPECT_FALSE(bar->activeSelf()) << "the top bar is told to hide";
        EXPECT_EQ(TextAt(kView + "CashHudContainer/CashText"), "1234");
        EXPECT_FALSE(At(kView + "DamageStatPanel")->activeSelf());

        // While off, the read-out keeps its texts.
        const std::string before = TextAt(kView + "DamageStatPanel/OverallDamage");
        view->UpdateDamageStat(1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
        EXPECT_EQ(TextAt(kView + "DamageStatPanel/OverallDamage"), before);

        view->SetDamageStatPanel(true);
        // Switched on again so that the check after hiding can tell an untouched bar from a hidden
        // one.
        bar->SetActive(true);
        view->SetViewActive(false);
        EXPECT_FALSE(view->gameObject()->activeSelf());
        EXPECT_TRUE(bar->activeSelf()) << "hiding leaves the top bar alone";
        view->SetViewActive(true);
        EXPECT_FALSE(At(kView + "DamageStatPanel")->activeSelf()) << "hiding turned it off as well";
    }
}

TEST_F(GamePlayViewTest, DamageReadoutLabelsEachFigure) {
    Open();
    view->SetViewActive(true);
    view->SetDamageStatPanel(true);
    // The argument order differs from UpdateDamageLayoutStats: here the chassis frame and both
    // bumpers come right after the overall figure, ahead of hood and trunk, and there are no
    // fenders or doors. Figures are rounded, so 87.6 shows as 88, 12.4 as 12 and 55.5 as 56.
    view->UpdateDamageStat(87.6f, 90.0f, 12.4f, 0.0f, 55.5f, 100.0f, 1.0f, 2.0f, 3.0f, 4.0f);
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"OverallDamage", "Overall : 88"},
        {"ChassisFrameDamage", "Chassis Frame : 90"},
        {"FrontBumperDamage", "Front Bumper : 12"},
        {"RearBumperDamage", "Rear Bumper : 0"},
        {"HoodDamage", "Hood : 56"},
        {"TrunkDamage", "Trunk : 100"},
        {"Wheel_FL_Damage", "Wheel FL : 1"},
        {"Wheel_FR_Damage", "Wheel FR : 2"},
        {"Wheel_RL_Damage", "Wheel RL : 3"},
        {"Wheel_RR_Damage", "Wheel RR : 4"},
    };
    for (const auto& [text, shown] : expected)
        EXPECT_EQ(TextAt(kView + "DamageStatPanel/" + text), shown);
}

TEST_F(GamePlayViewTest, EachCrushedPartFliesItsOwnSymbolFromItsScreenPlaceIntoTheCashBox) {
    Open();
    view->SetViewActive(true);
    dw::Camera* camera = dw::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Every flight ends here, so the later checks measure each symbol's distance to this point.
    const glm::vec3 cashBox = At(kView + "CashHudContainer")->transform()->position();
    const glm::vec2 centre(camera->pixelWidth() / 2.0f, camera->pixelHeight() / 2.0f);

    struct Part {
        glm::vec3 world;
        const char* where;  // on the screen, seen from the camera at (0, 1, -10)
    };
    // The first point lies on the camera's axis, the second two units to its right, and the third
    // one unit left and one unit below it, farther away.
    const std::vector<Part> parts = {
        {{0.0f, 1.0f, 0.0f}, "centre"},
        {{2.0f, 1.0f, 0.0f}, "right"},
        {{-1.0f, 0.0f, 5.0f}, "lower left"},
    };
    // Three parts crushed in quick succession, a tenth of a second apart.
    const double start = dw::Time::time();
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(parts[i].where);
        view->PopCanvasCash(parts[i].world);
        ASSERT_EQ(Symbols().size(), i + 1) << "one symbol per crushed part";
        // Read before another frame runs, so this is the starting place of the flight. It is
        // compared directly with screen coordinates, in which a smaller y is lower.
        const glm::vec3 placed = Symbols().back()->transform()->position();
        const glm::vec3 screen = camera->WorldToScreenPoint(parts[i].world);
        EXPECT_NEAR(placed.x, screen.x, 0.01f);
        EXPECT_NEAR(placed.y, screen.y, 0.01f);
        if (i == 0) {
            EXPECT_NEAR(placed.x, centre.x, 0.5f);
            EXPECT_NEAR(placed.y, centre.y, 0.5f);
        } else if (i == 1) {
            EXPECT_GT(placed.x, centre.x + 10.0f);
        } else {
            EXPECT_LT(placed.x, centre.x - 10.0f);
            EXPECT_LT(placed.y, centre.y - 10.0f);
        }
        // Spaces the launches at 0, 0.1 and 0.2 s, which sets the landing and removal times
        // checked below.
        RunUntil(start, 0.1 * static_cast<double>(i + 1));
    }
    // Mid-flight every symbol is between its start and the cash box; none has landed yet.
    RunUntil(start, 0.9);
    // The first symbol is the furthest along, with 0.9 s of its one-second flight behind it, so it
    // is the one closest to breaking this check.
    std::vector<PopWorldCanvasCash*> flying = Symbols();
    ASSERT_EQ(flying.size(), 3u);
    for (PopWorldCanvasCash* symbol : flying)
        EXPECT_GT(glm::distance(symbol->transform()->position(), cashBox), 1.0f);

    // By 1.3 s all have landed on the cash box. Hiding the view does not take them away.
    RunUntil(start, 1.3);
    // The symbols hang on the canvas and not under the view, so deactivating the view leaves them
    // in place.
    view->SetViewActive(false);
    for (PopWorldCanvasCash* symbol : Symbols())
        EXPECT_LT(glm::distance(symbol->transform()->position(), cashBox), 0.01f);
    // Each goes 2 s after its own landing: the first at 3.0 s, the last at 3.2 s.
    RunUntil(start, 2.95);
    EXPECT_EQ(Symbols().size(), 3u);
    RunUntil(start, 3.06);
    // 3.06 s falls between the removal of the first symbol at 3.0 s and that of the second at 3.1
    // s.
    EXPECT_EQ(Symbols().size(), 2u);
    RunUntil(start, 3.3);
    EXPECT_TRUE(Symbols().empty());
}

TEST_F(GamePlayViewTest, LandedSymbolsCountFiftyEachUntilTheViewIsShownAgain) {
    Open();
    const std::string cash = kView + "CashHudContainer/CashText";
    // The view's own count-up starts where the landed flights left it: after a count-up has
    // finished, the next one shows that start as soon as its delay is over.
    auto startOfNextCountUp = [&]() {
        // Puts 9999 on the label and lets this count-up finish. If the next one then starts near
        // 150, its start came from the landed flights and not from the label.
        view->UpdateHudCashText(9999);
        RunSeconds(1.1);
        EXPECT_EQ(TextAt(cash), "9999");
        view->UpdateHudCashText(0);
        // Waits for the 0.5 s delay and one frame at 60 frames per second, so the text is read
        // after the first step of the count-up.
        RunSeconds(0.5 + 1.0 / 60.0);
        const std::string shown = TextAt(cash);
        // Lets the count-up run out, so the next case does not begin in the middle of it.
        RunSeconds(0.6);
        return shown;
    };
    struct Case {
        int flights;
        bool reshow;  // the view is shown again after the flights have landed
        const char* start;
    };
    // The first two cases expect 50 per landed flight. In the third, two flights would make 100,
    // but showing the view again brings the start back to 0.
    for (const Case& c : std::vector<Case>{{3, false, "150"}, {1, false, "50"}, {2, true, "0"}}) {
        SCOPED_TRACE(std::to_string(c.flights) + (c.reshow ? " flights, shown again" : " flights"));
        // Showing the view also clears what the previous case left; without that, the second case
        // would start from 200 and not from 50.
        view->SetViewActive(true);
        for (int i = 0; i < c.flights; ++i) {
            view->PopCanvasCash(glm::vec3(0.3f * static_cast<float>(i), 1.0f, 0.0f));
            RunSeconds(0.05);
        }
        // Longer than the one-second flight, so even the last symbol has landed and been counted.
        RunSeconds(1.2);
        if (c.reshow)
            view->SetViewActive(true);
        // One frame of the count-up's 0.5 s eats 1/30 of the way down to 0.
        const std::string shown = startOfNextCountUp();
        const int start = std::stoi(c.start);
        // For three flights the expected figure is 150 - 5 = 145. The tolerance of 1 covers
        // rounding to whole numbers.
        EXPECT_NEAR(std::stoi(shown), start - start / 30.0, 1.0) << shown;
    }
}

// The shipped view owns its task prompt: the prompt hook slides the banner in with the message in
// capitals, ticks it, and parks it off screen again.
TEST_F(GamePlayViewTest, ThePromptHookPlaysTheShippedBanner) {
    Open();
    view->SetViewActive(true);
    // The cast is needed because anchoredPosition belongs to RectTransform, while transform() is
    // declared with the base type.
    auto* banner = dynamic_cast<dw::RectTransform*>(At(kView + "CompletedTaskPrompt")->transform());
    ASSERT_NE(banner, nullptr);
    auto* icon = At(kView + "CompletedTaskPrompt/Icon")->GetComponent<dw::UiImage>();
    const double start = dw::Time::time();
    view->PopPrompt();
    EXPECT_EQ(TextAt(kView + "CompletedTaskPrompt/TaskText"), "HELOO DO THIS QUICKLY");
    // By 1.3 s the icon has changed to the tick and the banner is already above its resting height
    // of 0.
    RunUntil(start, 1.3);
    EXPECT_EQ(icon->sprite(), dw::Resources::Load<dw::Sprite>("UI/Sprites/IconTick"));
    EXPECT_GT(banner->anchoredPosition().y, 0.0f) << "the ticked banner moves up";
    RunUntil(start, 3.0);
    // The off-screen parking place, compared exactly, so the slide must have finished by 3 s.
    EXPECT_EQ(glm::vec2(banner->anchoredPosition()), glm::vec2(500, 0));
}

TEST_F(GamePlayViewTest, TheViewsDrivingButtonsAreTheKitsControlsAndGoAwayWithTheView) {
    Open();
    view->SetViewActive(true);
    // The newly shown buttons get one frame before the kit is asked for them.
    RunFrames(1);
    dw::MobileDrivingButtons* kit = dw::MobileDrivingButtons::Instance();
    ASSERT_NE(kit, nullptr);
    const std::string controls = kView + "ControlsPanel/";
    struct Control {
        dw::DrivingButtonKind kind;
        std::string path;
    };
    // The boost button is nested one level deeper than the others, inside NOS_Btn.
    const std::vector<Control> table = {
        {dw::DrivingButtonKind::Gas, controls + "Gas"},
        {dw::DrivingButtonKind::Brake, controls + "Brake"},
        {dw::DrivingButtonKind::Left, controls + "Left"},
        {dw::DrivingButtonKind::Right, controls + "Right"},
        {dw::DrivingButtonKind::Boost, controls + "NOS_Btn/Boost"},
        {dw::DrivingButtonKind::Handbrake, controls + "Handbrake"},
    };
    for (const Control& c : table) {
        ASSERT_NE(kit->Button(c.kind), nullptr) << c.path;
        // Compares object identity: the kit must hold the view's own buttons and not others of the
        // same kind.
        EXPECT_EQ(kit->Button(c.kind)->gameObject(), At(c.path)) << c.path;
        EXPECT_TRUE(At(c.path)->activeInHierarchy()) << c.path;
    }
    view->SetViewActive(false);
    for (const Control& c : table)
        EXPECT_FALSE(At(c.path)->activeInHierarchy()) << c.path << " is hidden with the view";
}

TEST_F(GamePlayViewTest, DrawnAtFullHdTheSchematicTurnsRedWhereAPartIsCrushed) {
    // Set before the scene is opened, so the canvas is laid out at the size at which the pixels
    // are read.
    dw::Screen::SetResolution(1920, 1080);
    dw::RenderSystem* render = engine->GetModule<dw::RenderSystem>();
    if (!render || !render->gpuAvailable())
        GTEST_SKIP() << "no GL on this machine";
    Open();
    view->SetViewActive(true);
    // The two false values are the rear doors, so the picture also contains disabled slots.
    view->InitDamageLayoutElements(true, true, true, true, true, true, true, true, true, false, false, true,
                                   true, true, true);
    view->SetSpeedHudText(87.6f, true);
    view->NOS_Icon_Filler_Update(40.0f);
    view->NOS_Radial_Filler_Update(2.0f, 3.0f);
    // The frames have to be drawn before ReadPixels can return them.
    RunFrames(2);
    // The colour at the middle of a slot's image.
    auto middleOf = [&](const std::string& slot) {
        auto* rect = dynamic_cast<dw::RectTransform*>(At(kSlots + slot)->transform());
        // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the image.
        // The result is used directly as pixel coordinates.
        const auto corners = rect->GetWorldCorners();
        const glm::vec3 mid = (corners[0] + corners[2]) * 0.5f;
        return render->ReadPixels().At(static_cast<int>(mid.x), static_cast<int>(mid.y));
    };
    const dw::Color intactHood = middleOf("Hood");
    // Three slots drop below the limit of 15: the hood at 3, the right front fender at 10 and the
    // right front wheel at 0. The bumpers are at 0 too but have no slot.
    view->UpdateDamageLayoutStats(60.0f, 3.0f, 100.0f, 100.0f, 0.0f, 0.0f, 100.0f, 10.0f, 100.0f, 100.0f,
                                  100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 0.0f, 100.0f, 100.0f);
    view->PopCanvasCash(glm::vec3(0.0f, 1.0f, 0.0f));
    // Gives the new sprites time to be drawn and catches the cash symbol in mid-flight for the
    // screenshot.
    RunSeconds(0.4);
    const dw::Color crushedHood = middleOf("Hood");
    // Comparing the green and red channels of one pixel leaves room for the exact shade, as long
    // as the dominant colour is clear.
    EXPECT_GT(intactHood.g, intactHood.r + 0.2f) << "an intact part is green";
    EXPECT_GT(crushedHood.r, crushedHood.g + 0.3f) << "a crushed part is red";

    std::string problem;
    // The name is fixed, so repeated runs write to the same file in the temporary folder and the
    // last picture can be looked at afterwards.
    const std::string picture =
        (std::filesystem::temp_directory_path() / "dentwork-gameplayview.png").string();
    EXPECT_TRUE(render->SaveScreenshot(picture, problem)) << problem;
}

}  // namespace
}  // namespace Velmora::Dentwork::View
