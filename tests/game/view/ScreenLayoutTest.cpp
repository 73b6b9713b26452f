#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ads/AdsModule.h"
#include "engine/ads/HouseAdProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/AutomationConsole.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/InteractableComponent.h"
#include "game/manager/GameManager.h"
#include "game/vehicles/DetachablePart.h"
#include "game/vehicles/VehicleBehaviour.h"
#include "game/vehicles/VehicleComponent.h"
#include "game/vehicles/VehicleManager.h"
#include "game/view/CompletePanelView.h"
#include "game/view/FailPanelView.h"
#include "game/view/GamePlayView.h"
#include "game/view/ViewManager.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::View {
namespace {

// A drawn rectangle on the screen: which object, and its corners in screen pixels.
struct Drawn {
    std::string name;
    glm::vec2 min, max;
};

// Every graphic under `root` that is drawn now (active, enabled, not transparent), by its rectangle.
std::vector<Drawn> DrawnUnder(const std::string& root) {
    std::vector<Drawn> drawn;
    dw::GameObject* go = dw::GameObject::Find(root);
    if (!go || !go->activeInHierarchy())
        return drawn;
    for (dw::Graphic* g : go->GetComponentsInChildren<dw::Graphic>(false)) {
        if (!g->enabled() || g->color().a <= 0.0f || !g->rectTransform())
            continue;
        const auto corners = g->rectTransform()->GetWorldCorners();
        const glm::vec2 a(corners[0]), b(corners[2]);  // a mirrored graphic has them swapped
        drawn.push_back({g->gameObject()->name(), glm::min(a, b), glm::max(a, b)});
    }
    return drawn;
}

bool Overlap(const Drawn& a, const Drawn& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Fails for each pair of rectangles, one from each list, that overlap.
void ExpectApart(const std::vector<Drawn>& a, const std::vector<Drawn>& b) {
    for (const Drawn& x : a) {
        for (const Drawn& y : b)
            EXPECT_FALSE(Overlap(x, y)) << x.name << " overlaps " << y.name;
    }
}

// The real main scene at the reference resolution, as a player sees it.
class ScreenLayoutTest : public dw::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->scenes().SetBuildList({"00_Splash", "01_MainMenu"});
        ASSERT_TRUE(engine->scenes().LoadScene("01_MainMenu"));
        RunSeconds(3.0);
    }
    // Keeps a picture of the screen as dentwork-<name>.png in the temporary folder, where GL runs.
    void Picture(const std::string& name) {
        auto* render = engine->GetModule<dw::RenderSystem>();
        std::string problem;
        if (render && render->gpuAvailable())
            render->SaveScreenshot(
                (std::filesystem::temp_directory_path() / ("dentwork-" + name + ".png")).string(), problem);
    }
    // Runs console lines as a player's taps and waits.
    void Play(const std::string& lines) {
        std::istringstream script(lines);
        std::ostringstream out, err;
        EXPECT_EQ(dw::AutomationConsole(*engine, out, err).Run(script), 0) << err.str();
    }
    // Plays into a run of the selected level, from the showroom or from the level map, and returns
    // its vehicle.
    Vehicles::Core::VehicleBehaviour* StartRun(bool fromShowroom = true) {
        if (fromShowroom)
            Play(
                "wait 3\nclick Views/VehicleSelectionView/MainButton\nwait 1.5\nclick "
                "Views/ModeSelectionView/TrailsBtn\nwait 2\n");
        Play("click Views/LevelSelectionView/StartButton\nwait 2\n");
        return Manager::GameManager::Instance()->vehicleBehaviour();
    }
    // Closes the interstitial of the run's end, if one shows, and lets the result panel grow.
    void PastTheInterstitial() {
        RunSeconds(2.0);
        if (dw::HouseAdProvider* house = dw::AdsModule::Current()->houseProvider(); house->IsShowing()) {
            RunSeconds(house->settings.countdownSeconds);
            house->Close();
        }
        RunSeconds(2.0);
    }
};

// Over a result panel the top bar shows the cash: the run's own cash box is gone, and nothing of the
// run's read-outs lies under the bar. Each run ends the way the run monitor ends it.
TEST_F(ScreenLayoutTest, ResultPanelsShowOneCashBoxAndNothingUnderTheTopBar) {
    struct Case {
        const char* name;
        std::function<void(Vehicles::Core::VehicleBehaviour&)> end;
        const char* leave;  // the panel's button a player leaves by
    } cases[] = {
        {"fail",
         [](Vehicles::Core::VehicleBehaviour& vehicle) {
             for (auto* part :
                  vehicle.gameObject()->GetComponentsInChildren<Vehicles::Core::DetachablePart>(true)) {
                 auto* kind = part->gameObject()->GetComponent<Vehicles::Core::VehicleComponent>();
                 if (kind &&
                     kind->GetDamageablePartType() == Vehicles::Core::DamageablePartType::ChassisFrame)
                     part->OnCollision(dw::Collision(), 1e6f);  // crushed by one hit
             }
             vehicle.RefreshDamage();
         },
         "Views/FailPanelView/Panel/HomeButton"},
        {"complete",
         [](Vehicles::Core::VehicleBehaviour& vehicle) {
             dw::GameObject* segment = dw::GameObject::Find("LevelPatchHodler");
             for (auto* marker :
                  segment->GetComponentsInChildren<Levels::Core::InteractableComponent>(true)) {
                 if (marker->InteractableType() == Levels::Core::InteractableType::FinishLine)
                     vehicle.OnTriggerExit(*marker->GetComponent<dw::Collider>());
             }
         },
         "Views/CompletePanelView/Panel/NextButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vehicles::Core::VehicleBehaviour* vehicle = StartRun();
        ASSERT_NE(vehicle, nullptr);
        c.end(*vehicle);
        PastTheInterstitial();
        Picture(std::string("result-") + c.name);
        EXPECT_TRUE(dw::GameObject::Find("Views/TopBar")->activeInHierarchy());
        EXPECT_TRUE(DrawnUnder("Views/GamePlayView/CashHudContainer").empty()) << "a second cash box";
        std::vector<Drawn> run = DrawnUnder("Views/GamePlayView");
        std::erase_if(run, [](const Drawn& d) { return d.name == "GamePlayView"; });
        ExpectApart(DrawnUnder("Views/TopBar"), run);
        Play(std::string("click ") + c.leave + "\nwait 4\n");
    }
    // A new run, from the map the completed level led to, shows its read-outs again.
    StartRun(false);
    EXPECT_FALSE(DrawnUnder("Views/GamePlayView/CashHudContainer").empty());
    EXPECT_TRUE(dw::GameObject::Find("Views/GamePlayView/DamageLayout")->activeInHierarchy());
}

// The showroom's vehicle cards at rest keep clear of the arrows beside them.
TEST_F(ScreenLayoutTest, ShowroomCardsKeepClearOfTheArrows) {
    RunSeconds(4.0);
    Picture("showroom");
    std::vector<Drawn> cards = DrawnUnder("Views/VehicleSelectionView/VehicleList");
    std::erase_if(cards, [](const Drawn& d) { return d.name == "VehicleList"; });
    ASSERT_FALSE(cards.empty());
    ExpectApart(cards, DrawnUnder("Views/VehicleSelectionView/PreviousButton"));
    ExpectApart(cards, DrawnUnder("Views/VehicleSelectionView/NextButton"));
}

// In a run the damage schematic draws a slot for each part the car has and nothing where it has
// none: the hatch has no rear doors, the van no trunk, the 4x4 every part. A slot counts as drawn
// when its middle differs from the same picture drawn with no slot (the panel and the road behind).
class SchematicTest : public ScreenLayoutTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SchematicTest, TheDamageSchematicDrawsExactlyThePartsTheCarHas) {
    using T = Vehicles::Core::DamageablePartType;
    auto* render = engine->GetModule<dw::RenderSystem>();
    if (!render || !render->gpuAvailable())
        GTEST_SKIP() << "no GL on this machine";
    auto* vehicles = Vehicles::Manager::VehicleManager::Instance();
    int index = -1;
    for (int i = 0; i < vehicles->GetMaxVehiclesCount(); ++i) {
        if (vehicles->GetVehicle(i)->configuredObject->name() == GetParam())
            index = i;
    }
    ASSERT_GE(index, 0);
    vehicles->GetVehicleProperty(index)->IsBought = true;
    vehicles->ChangeToSelectedVehicle(index);
    Vehicles::Core::VehicleBehaviour* vehicle = StartRun();
    ASSERT_NE(vehicle, nullptr);
    const dw::Image pixels = render->ReadPixels();
    const auto box = [](const char* path) {
        const auto corners = dw::GameObject::Find(path)->GetComponent<dw::RectTransform>()->GetWorldCorners();
        return std::pair(glm::min(glm::vec2(corners[0]), glm::vec2(corners[2])),
                         glm::max(glm::vec2(corners[0]), glm::vec2(corners[2])));
    };
    const std::pair<const char*, T> slots[] = {
        {"Hood", T::Hood},           {"Trunk", T::Trunk},         {"SunRoofHead", T::ChassisFrame},
        {"Fender_FL", T::Fender_FL}, {"Fender_FR", T::Fender_FR}, {"Fender_RL", T::Fender_RL},
        {"Fender_RR", T::Fender_RR}, {"Door_FL", T::Door_FL},     {"Door_FR", T::Door_FR},
        {"Door_RL", T::Door_RL},     {"Door_RR", T::Door_RR}};
    // The same picture with every slot hidden: what shows through the panel where no slot is drawn.
    const std::string schematic = "Views/GamePlayView/DamageLayout/Schematic/";
    std::vector<std::pair<dw::GameObject*, bool>> shown;
    for (const auto& [slot, kind] : slots) {
        dw::GameObject* object = dw::GameObject::Find(schematic + slot);
        shown.emplace_back(object, object->activeSelf());
        object->SetActive(false);
    }
    RunFrames(1);
    const dw::Image bare = render->ReadPixels();
    for (auto [object, active] : shown)
        object->SetActive(active);
    RunFrames(1);
    for (const auto& [slot, kind] : slots) {
        SCOPED_TRACE(slot);
        const auto [min, max] =
            box((std::string("Views/GamePlayView/DamageLayout/Schematic/") + slot).c_str());
        const glm::ivec2 middle((min + max) * 0.5f);
        const dw::Color c = pixels.At(middle.x, middle.y);
        const dw::Color panel = bare.At(middle.x, middle.y);
        const float difference =
            std::fabs(c.r - panel.r) + std::fabs(c.g - panel.g) + std::fabs(c.b - panel.b);
        if (vehicle->SlotOf(kind)->isDamagablePartExist)
            EXPECT_GT(difference, 0.2f) << "the car's part has no slot drawn";
        else
            EXPECT_LT(difference, 0.05f) << "a part the car lacks is drawn";
    }
    Picture(std::string("schematic-") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Bodies, SchematicTest, ::testing::Values("DustyHatch", "HaulerVan", "Boulder4x4"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace Velmora::Dentwork::View
