/*
 * Drives a player car through its whole run in a built test scene and checks what ends the run,
 * what its damage figures show and how it recovers. Each test sets the ad settings it needs, calls
 * Build to create managers, level and car, then feeds in triggers, collision events or driving
 * input and lets simulated time pass. Results are read from panel counters, logged errors, physics
 * state and the car's own figures. The order matters: ad settings come before Build, and Build
 * before any use of the scene pointers. Many checks come in pairs just before and just after a
 * delay, which pins the delay down.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/ads/AdsModule.h"
#include "engine/ads/HouseAdProvider.h"
#include "engine/core/ContentLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/vehiclekit/CrashPress.h"
#include "engine/vehiclekit/DamageModule.h"
#include "engine/vehiclekit/MobileDrivingButtons.h"
#include "game/hurdles/HydraulicPresser.h"
#include "game/hurdles/HydraulicPresserController.h"
#include "game/hurdles/SmileyCannonController.h"
#include "game/levels/InteractableComponent.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPatchComponent.h"
#include "game/manager/AdManager.h"
#include "game/manager/GameManager.h"
#include "game/vehicles/OverlapContactImpactor.h"
#include "game/view/CompletePanelView.h"
#include "game/view/FailPanelView.h"
#include "game/view/GamePlayView.h"
#include "game/view/PausePanelView.h"
#include "game/view/ViewManager.h"
#include "tests/game/vehicles/CrashCarFixture.h"
#include "tests/support/ShownCounter.h"

namespace Velmora::Dentwork::Vehicles::Core {
namespace {

using T = DamageablePartType;
using Levels::Core::InteractableType;

// The run monitor on the kit's test car with a chassis frame, a front door and a front bumper, the
// real ad manager on the house provider, the level manager with one level whose segment ends 40 m
// ahead, and the views and game manager (their unbuilt operations only log).
class VehicleBehaviourRunTest : public test::CrashCarFixture {
protected:
    // These pointers don't own their objects, and they stay null until Build fills them, apart
    // from `house`, which SetUp fills. Once a test destroys `car`, the vehicle and the arrow go
    // with it and must not be used again.
    VehicleBehaviour* vehicle = nullptr;
    Dentwork::Manager::GameManager* game = nullptr;
    Dentwork::Manager::AdManager* ads = nullptr;
    Levels::Manager::LevelManager* levels = nullptr;
    dw::HouseAdProvider* house = nullptr;
    DetachablePart* chassis = nullptr;
    DetachablePart* door = nullptr;
    DetachablePart* bumper = nullptr;
    dw::Transform* arrow = nullptr;
    dw::Transform* endPoint = nullptr;

    void SetUp() override {
        CrashCarFixture::SetUp();
        // A matching log entry is expected when its text contains one of these prefixes. The
        // managers and views log such entries as part of an ordinary run here.
        for (const char* op : {"GameManager::", "ViewManager::InternalInit", "GamePlayView::",
                               "CompletePanelView::", "FailPanelView::", "PausePanelView::", "HudView::"})
            ExpectError(op);
        // This scene has no level catalogue: a restarted run finds nothing to place.
        ExpectError("no vehicle is placed");
        house = dw::AdsModule::Current()->houseProvider();
        // The tests count their run times against these figures. The usual 4 s wait leaves room
        // for 3 s before loading starts plus this half second, so a longer latency needs longer
        // waits as well.
        house->settings.latencySeconds = 0.5f;
        house->settings.countdownSeconds = 3.0f;
    }

    // Builds the managers and the vehicle: the level is of `trailsMode`; `vehicleFields` replaces the
    // vehicle content (by default the arrow on).
    void Build(const std::string& trailsMode = "TrailTrack", const nlohmann::json& vehicleFields = {}) {
        // The fields come from the game's own content, so the ad timing under test is the timing
        // the game uses. Just the first component of the first object is read, so the ad manager
        // must stay in that place. A missing file gives empty text, and the parse then throws.
        std::ifstream in(std::string(DW_SOURCE_DIR "/content/Templates/Managers/AdManager.json"));
        const nlohmann::json adTemplate =
            nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        ads = MakeInactive<Dentwork::Manager::AdManager>("Ads",
                                                         adTemplate["objects"][0]["components"][0]["fields"]);

        // The four panel objects must exist before the view manager is filled in, because its
        // fields refer to them by name.
        for (const char* name : {"GamePlay", "Complete", "Fail", "Pause"})
            Make(name);
        GameObject("GamePlay")->AddComponent<View::GamePlayView>();
        GameObject("Complete")->AddComponent<View::CompletePanelView>();
        GameObject("Fail")->AddComponent<View::FailPanelView>();
        GameObject("Pause")->AddComponent<View::PausePanelView>();
        // Just these two panels get a counter, so Shown can be asked about "Complete" and "Fail"
        // but not about the other two.
        for (const char* name : {"Complete", "Fail"})
            dw::test::ShownCounter::On(*GameObject(name));
        MakeInactive<View::ViewManager>(
            "Views", {{"_gamePlayView", {{"ref", "GamePlay"}, {"component", "GamePlayView"}}},
                      {"_completePanelView", {{"ref", "Complete"}, {"component", "CompletePanelView"}}},
                      {"_failPanelView", {{"ref", "Fail"}, {"component", "FailPanelView"}}},
                      {"_pausePanelView", {{"ref", "Pause"}, {"component", "PausePanelView"}}}});
        game = Make("Game")->AddComponent<Dentwork::Manager::GameManager>();

        // The segment, its end point and its patch component come before the level manager, whose
        // single level refers to them by path and component name.
        dw::GameObject* segment = Make("Segment");
        endPoint = Make("EndPoint", segment)->transform();
        endPoint->SetLocalPosition({0.0f, 0.0f, 40.0f});
        auto* patch = segment->AddComponent<Levels::Core::LevelPatchComponent>();
        SetFields(*patch, {{"endPoint", {{"ref", "Segment/EndPoint"}}}});
        // One level at index 0 is enough for SetSelectedLevel(0) below. The free-fall limit of 2
        // is what FreeFallTest relies on: two falls are put back and the third restarts the run.
        levels = MakeInactive<Levels::Manager::LevelManager>(
            "Levels", {{"levels",
                        {{{"levelPatchComponent", {{"ref", "Segment"}, {"component", "LevelPatchComponent"}}},
                          {"levelProperty", {{"trailModeLevel", {{"trailsMode", trailsMode}}}}}}}},
                       {"maxChallengeLevelFreeFall", 2},
                       {"maxLevelReward", 250}});
        levels->SetSelectedLevel(0);

        chassis = AddPanel("Chassis", T::ChassisFrame, {0.0f, 0.3f, 0.0f}, {{"isBreakable", false}});
        door = AddPanel("Door", T::Door_FL, {-0.95f, 0.75f, 0.0f});
        bumper = AddPanel("Bumper", T::FrontBumper, {0.0f, 0.75f, 1.95f}, {}, {1.6f, 0.3f, 0.1f});
        AddWheelComponents();
        arrow = Make("Arrow", car)->transform();
        arrow->SetLocalPosition({0.0f, 2.0f, 0.0f});
        vehicle = car->AddComponent<VehicleBehaviour>();
        // A null argument means the default fields. An object passed in replaces them completely
        // rather than adding to them, so a test that passes its own fields runs without the arrow
        // unless it names it again.
        SetFields(*vehicle, vehicleFields.is_null()
                                ? nlohmann::json{{"NavigationPointerHolder", {{"ref", "Car/Arrow"}}},
                                                 {"isNavigationPointer", true}}
                                : vehicleFields);
        // The player vehicle is a static setting, made before the first frame runs so that this
        // frame already treats the car as the player's.
        dw::CarController::SetPlayerVehicle(controller);
        RunFrames(1);
    }

    template <class C>
    C* MakeInactive(const std::string& name, const nlohmann::json& fields) {
        // The object is switched off while the component is added and filled, and switched on
        // last, so the component wakes with its fields already set. Adding it to an active object
        // would let it start on default values.
        dw::GameObject* go = Make(name);
        go->SetActive(false);
        C* component = go->AddComponent<C>();
        SetFields(*component, fields);
        go->SetActive(true);
        return component;
    }
    // Finds an object by name or by a path such as "Segment/EndPoint". The callers use the result
    // without a null check, so the name must belong to an object already made.
    static dw::GameObject* GameObject(const std::string& path) { return dw::GameObject::Find(path); }

    // A trigger volume marked `type`, away from the car (the tests hand it to the vehicle).
    dw::Collider* Marker(const std::string& name, InteractableType type, const glm::vec3& localPosition = {},
                         dw::GameObject* parent = nullptr) {
        dw::GameObject* go = Make(name, parent);
        go->SetActive(false);
        go->transform()->SetLocalPosition(localPosition);
        auto* box = go->AddComponent<dw::BoxCollider>();
        box->SetIsTrigger(true);
        // With `None` the marker component is left off entirely, which gives a plain trigger
        // volume. The type is written as its enum name because the fields are set from JSON.
        if (type != InteractableType::None)
            SetFields(*go->AddComponent<Levels::Core::InteractableComponent>(),
                      {{"_interactableType", std::string(dw::EnumToName(type))}});
        go->SetActive(true);
        return box;
    }
    // Both halves are needed: the controls must be off and the body kinematic. A free fall also
    // makes the body kinematic, so that alone would not show that a run has ended.
    bool Frozen() const { return !controller->controlEnabled() && controller->rigid()->isKinematic(); }
    /// How many times the panel object `name` was shown.
    static int Shown(const char* name) {
        return GameObject(name)->GetComponent<dw::test::ShownCounter>()->shown;
    }
    /// How many runs were started again (the game manager finds no level to place in this scene).
    int Restarts() const { return ErrorCount("no vehicle is placed"); }
    // Raises the static collision event for this car with an empty collision. No panel loses
    // strength by it; the vehicle merely gets the occasion to read the strengths again, so tests
    // call LowerTo first.
    void Hit() { dw::CarController::OnPlayerCollision().Invoke(*controller, dw::Collision()); }
    // A panel loses 5 strength for each unit passed in, so the difference is divided by 5. Taking
    // the door from 100 to 40 passes (100 - 40) / 5 = 12. The vehicle's own figures don't change
    // until its next refresh.
    void LowerTo(DetachablePart* panel, float strength) {
        panel->OnCollision(dw::Collision(), (panel->Strength() - strength) / 5.0f);
    }
};

// One way for a run to end, with the ad state it meets. `adFailsToShow` comes last with a default
// so that the other cases can leave it out, and it has meaning only when `adLoaded` is true.
struct OutcomeCase {
    const char* what;
    bool chassis;  // the run ends by the chassis frame, else at the finish line
    bool adLoaded;
    const char* panel;           // the panel object that opens
    bool adFailsToShow = false;  // the loaded interstitial cannot be shown after all
};
class RunOutcomeTest : public VehicleBehaviourRunTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RunOutcomeTest, FinishLineOrCrushedChassisEndsTheRunWithTheInterstitialFirstWhenLoaded) {
    const OutcomeCase& c = GetParam();
    // Both settings are made before Build, so the load that starts a few seconds later already
    // meets them.
    house->settings.fill = c.adLoaded;
    house->settings.failToShow = c.adFailsToShow;
    Build();
    RunSeconds(4.0);  // the ad manager loads 3 s after its first frame
    ASSERT_EQ(ads->IsInterstitialLoaded(), c.adLoaded);
    ASSERT_FALSE(Frozen());

    if (c.chassis) {
        // The order matters: the frame is crushed first, and the event then makes the vehicle
        // notice it. With the two swapped, the event would find a whole chassis and the run would
        // go on.
        LowerTo(chassis, 0.0f);
        Hit();
        EXPECT_TRUE(game->IsLevelFailed());
    } else {
        dw::Collider* finish = Marker("Finish", InteractableType::FinishLine);
        vehicle->OnTriggerEnter(*finish);
        EXPECT_FALSE(Frozen()) << "entering the finish line does nothing";
        vehicle->OnTriggerExit(*finish);
    }
    EXPECT_TRUE(Frozen());
    // Without an ad the panel opens within the same call that ended the run, so no frame is run
    // before the check.
    if (!c.adLoaded) {
        EXPECT_EQ(Shown(c.panel), 1);
        return;
    }
    // With an ad loaded the show is tried about 1.5 s after the end of the run, and the panel must
    // still be closed at this point.
    EXPECT_EQ(Shown(c.panel), 0);
    if (c.adFailsToShow) {
        // No close will come: the panel opens a second after the show was tried.
        RunSeconds(2.4);
        EXPECT_FALSE(house->IsShowing());
        EXPECT_EQ(Shown(c.panel), 0);
        RunSeconds(0.2);
        EXPECT_EQ(Shown(c.panel), 1);
        EXPECT_EQ(ads->OnInterstitialClose.Count(), 0u);
        return;
    }
    // Brackets the 1.5 s delay: nothing shows at 1.4 s and the ad is up at 1.6 s.
    RunSeconds(1.4);
    EXPECT_FALSE(house->IsShowing());
    RunSeconds(0.2);
    ASSERT_TRUE(house->IsShowing());
    // This reaches 5.1 s after the end of the run, well past the 2.5 s at which a failed show
    // would open the panel. A panel still closed here proves that the vehicle saw the ad on screen
    // and waits for its close.
    RunSeconds(3.5);
    EXPECT_EQ(Shown(c.panel), 0) << "the panel waits for the close";
    EXPECT_TRUE(house->Close());
    RunFrames(2);  // the close arrives through the SDK's main-thread queue
    EXPECT_EQ(Shown(c.panel), 1);
    // The close handler must be gone once it has done its work; left subscribed, it would answer
    // the close of a later interstitial too.
    EXPECT_EQ(ads->OnInterstitialClose.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RunOutcomeTest,
                         ::testing::Values(OutcomeCase{"FinishNoInterstitial", false, false, "Complete"},
                                           OutcomeCase{"FinishInterstitial", false, true, "Complete"},
                                           OutcomeCase{"ChassisNoInterstitial", true, false, "Fail"},
                                           OutcomeCase{"ChassisInterstitial", true, true, "Fail"},
                                           OutcomeCase{"ChassisInterstitialFailsToShow", true, true, "Fail",
                                                       true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(VehicleBehaviourRunTest, AVehicleRemovedWhileItsInterstitialShowsOpensNoPanelWhenTheAdCloses) {
    house->settings.fill = true;
    Build();
    RunSeconds(4.0);  // the ad manager loads 3 s after its first frame
    ASSERT_TRUE(ads->IsInterstitialLoaded());
    LowerTo(chassis, 0.0f);
    Hit();
    // Stops just after the ad appears at 1.5 s and before the vehicle's check at 2.5 s, so both
    // the close handler and the pending check are outstanding when the car is destroyed.
    RunSeconds(1.6);
    ASSERT_TRUE(house->IsShowing());
    dw::Object::DestroyImmediate(car);  // the player restarts or goes home under the ad
    EXPECT_EQ(ads->OnInterstitialClose.Count(), 0u) << "the removed vehicle leaves no close handler";
    EXPECT_TRUE(house->Close());
    // Time goes from 1.6 s to 3.1 s after the end of the run, which passes the 2.5 s check. A
    // delayed call that outlived the vehicle would open the panel in this span.
    RunSeconds(1.5);  // the close, and the moment the vehicle would have checked the show
    EXPECT_EQ(Shown("Fail"), 0);
}

TEST_F(VehicleBehaviourRunTest, ARunEndsOnceWhateverEndsItAgain) {
    // Without an ad a panel opens at once, so the counts at the end are final and no time has to
    // pass.
    house->settings.fill = false;
    Build();
    dw::Collider* finish = Marker("Finish", InteractableType::FinishLine);
    LowerTo(chassis, 0.0f);
    vehicle->RefreshDamage();  // the chassis frame ends the run in failure
    vehicle->RefreshDamage();  // a refresh that finds it crushed again
    vehicle->OnTriggerExit(*finish);
    vehicle->OnTriggerExit(*finish);
    EXPECT_EQ(Shown("Fail"), 1);
    EXPECT_EQ(Shown("Complete"), 0) << "no pay-out after a failure";
}

// The door is lowered to 40 once, without an event, while the vehicle still shows 100. Each case
// raises one event and reads the figure: 100 means the event was refused, 40 means it led to a
// refresh. The accepted hit has to come last, since after it the figure would read 40 whether or
// not a later event was refused.
TEST_F(VehicleBehaviourRunTest, CollisionsRefreshOnlyForThisVehicleWithinTheFilterAndBeforeAFailure) {
    struct Case {
        const char* what;
        bool failed;
        bool outsideFilter;
        bool otherVehicle;
        float doorFigure;
    } cases[] = {
        // The refused hits come first: the figures keep the last refresh.
        {"after the chassis frame broke", true, false, false, 100.0f},
        {"a layer outside the damage filter", false, true, false, 100.0f},
        {"another vehicle's hit", false, false, true, 100.0f},
        {"a qualifying hit refreshes", false, false, false, 40.0f},
    };
    Build();
    LowerTo(door, 40.0f);
    dw::GameObject* other = BuildCar("Other", {10.0f, 0.3f, 0.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both conditions are set afresh in each case, so a refusal in one comes from its own
        // setting and not from one left over.
        game->SetIsLevelFailed(c.failed);
        // A mask with only bit 8 set leaves out the empty collision that the event carries,
        // whereas `Everything` lets it through.
        damage->damageFilter = c.outsideFilter ? dw::LayerMask(1u << 8) : dw::LayerMask::Everything();
        if (c.otherVehicle) {
            // The event is shared by all cars, so the vehicle receives this hit as well and has to
            // tell by the controller that it isn't its own.
            dw::CarController::OnPlayerCollision().Invoke(*other->GetComponent<dw::CarController>(),
                                                          dw::Collision());
        } else {
            Hit();
        }
        EXPECT_FLOAT_EQ(vehicle->PartDamage(T::Door_FL), c.doorFigure);
    }
}

TEST_F(VehicleBehaviourRunTest, RealWallHitSeesStrengthsFromBeforeItThenShowsItsOwnResult) {
    Build();
    RunSeconds(1.0);      // landed: the touch-down is over
    LowerTo(door, 0.0f);  // crushed by an earlier hit, not counted yet
    dw::GameObject* wall = Make("Wall");
    // The wall is 1 m thick, so its near face is at z = 11.5, which leaves the car room to gather
    // speed.
    wall->transform()->SetPosition({0.0f, 1.0f, 12.0f});
    wall->AddComponent<dw::BoxCollider>()->SetSize({10.0f, 2.0f, 1.0f});
    std::vector<float> atEvent;  // the bumper's figure as each collision's event sees it
    const dw::SubscriptionId watch =
        dw::CarController::OnPlayerCollision().Subscribe([&](dw::CarController&, const dw::Collision&) {
            atEvent.push_back(vehicle->PartDamage(T::FrontBumper));
        });
    dw::DrivingInput gas;
    gas.gas = 1.0f;
    controller->SetInputOverride(gas);
    // Runs until the wall hit takes strength off the bumper.
    for (int i = 0; i < 600 && bumper->Strength() >= 100.0f; ++i)
        RunFrames(1);
    ASSERT_LT(bumper->Strength(), 100.0f);
    ASSERT_FALSE(atEvent.empty());
    EXPECT_FLOAT_EQ(atEvent.front(), 100.0f) << "the kit damages the panels after the event";
    // The count of one is the door, crushed before the hit but not counted until this refresh. The
    // bumper has lost strength without being crushed.
    EXPECT_EQ(vehicle->CurrentCurshedPartsCount(), 1);
    EXPECT_FLOAT_EQ(vehicle->PartDamage(T::Door_FL), 0.0f);
    // The refresh after the kit's damage shows the hit's own result, with no later collision.
    EXPECT_FLOAT_EQ(vehicle->PartDamage(T::FrontBumper), bumper->Strength());
    EXPECT_FALSE(game->IsLevelFailed());
    // The event is static and the handler holds references to this test's locals, so it must be
    // removed before they go out of scope.
    dw::CarController::OnPlayerCollision().Unsubscribe(watch);
}

TEST_F(VehicleBehaviourRunTest, ContactDentsMoveTheMeshesOnlyByTheUpVectorTimesImpulse) {
    Build();
    // Random spread is turned off so that each vertex has one exact expected position.
    damage->vertexRandomisation = 0.0f;
    damage->damageRadius = 0.3f;
    damage->damageMultiplier = 5.0f;  // 0.1 per unit of impulse
    damage->maxDamage = 0.15f;
    SetFields(*vehicle, {{"shockImpulseFactor", 1.0f}});
    dw::GameObject* go = Make("Impactor", car);
    go->transform()->SetLocalPosition({0.9f, 0.75f, 1.35f});  // on the body's right side at the front wheel
    auto* impactor = go->AddComponent<OverlapContactImpactor>();
    // Taken as a copy, since the same array is changed in place by the dents. `after` below is a
    // reference to the live data.
    const std::vector<glm::vec3> before = damage->vertexCopies(0).damaged();
    const float overall = vehicle->OverallDamage();

    impactor->ApplyShockDamage(1.0f);  // the body's box is the collider at the impactor

    const std::vector<glm::vec3>& after = damage->vertexCopies(0).damaged();
    // The vertices are stored in the mesh's local space, so the impactor's world position is
    // brought into that space before distances are measured.
    const glm::vec3 p = bodyMesh->transform()->InverseTransformPoint(go->transform()->position());
    int moved = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        // The dent has no fall-off: a vertex closer than 0.3 moves up by the full 1.0 x 0.1 = 0.1,
        // and one further away doesn't move.
        const glm::vec3 expected =
            glm::distance(before[i], p) < 0.3f ? before[i] + glm::vec3(0.0f, 0.1f, 0.0f) : before[i];
        EXPECT_NEAR(glm::distance(after[i], expected), 0.0f, 1e-4f) << "vertex " << i;
        moved += after[i] != before[i];
    }
    // Without this, an impactor that reaches no vertex would pass, since each expected position
    // would equal the old one.
    EXPECT_GT(moved, 0);
    // A second equal dent would bring the offset to 0.2, so the limit of 0.15 has to take effect.
    impactor->ApplyShockDamage(1.0f);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_LE(glm::distance(damage->vertexCopies(0).damaged()[i], before[i]), 0.15f + 1e-4f) << "clamped";
    // These dents are for show: the figures taken from the panels' strengths stay as they were.
    EXPECT_FLOAT_EQ(vehicle->OverallDamage(), overall);
    EXPECT_EQ(vehicle->CurrentCurshedPartsCount(), 0);
}

TEST_F(VehicleBehaviourRunTest, HurdleZoneStartsCannonsAndPressesOnEntryAndStopsOnlyTheCannonsOnExit) {
    Build();
    // The press and its unit are built under the zone object, and the controllers sit on the zone
    // itself, which is the object whose trigger the vehicle is handed.
    dw::GameObject* zoneObject = Marker("Zone", InteractableType::Hurdles)->gameObject();
    dw::GameObject* press = Make("Press", zoneObject);
    dw::GameObject* unit = Make("Unit", press);
    unit->AddComponent<dw::Rigidbody>()->SetUseGravity(false);
    auto* crash = unit->AddComponent<dw::CrashPress>();
    SetFields(*press->AddComponent<Hurdles::HydraulicPresser>(),
              {{"_crashPresses", {{{"ref", "Zone/Press/Unit"}, {"component", "CrashPress"}}}}});
    SetFields(*zoneObject->AddComponent<Hurdles::HydraulicPresserController>(),
              {{"hydraulicPressers", {{{"ref", "Zone/Press"}, {"component", "HydraulicPresser"}}}}});
    auto* cannons = zoneObject->AddComponent<Hurdles::SmileyCannonController>();
    // The cannon state is read by dumping the component's fields, so the name must match the field
    // exactly; `at` throws if it doesn't.
    auto firing = [&] { return dw::DumpObjectFields(*cannons).at("startShooting").get<bool>(); };
    dw::Collider& zone = *zoneObject->GetComponent<dw::BoxCollider>();

    vehicle->OnTriggerEnter(zone);
    EXPECT_TRUE(firing());
    EXPECT_TRUE(crash->startForce);
    vehicle->OnTriggerExit(zone);
    EXPECT_FALSE(firing());
    EXPECT_TRUE(crash->startForce) << "pressers are not stopped";

    // A zone without a marker is ignored.
    dw::Collider* bare = Marker("Bare", InteractableType::None);
    bare->gameObject()->AddComponent<Hurdles::SmileyCannonController>();
    vehicle->OnTriggerEnter(*bare);
    EXPECT_FALSE(dw::DumpObjectFields(*bare->gameObject()->GetComponent<Hurdles::SmileyCannonController>())
                     .at("startShooting")
                     .get<bool>());
}

// `mode` is both the level's trails mode and the test's name. `caught` tells whether a fall in
// that mode puts the car back.
struct FreeFallCase {
    const char* mode;
    bool caught;
};
class FreeFallTest : public VehicleBehaviourRunTest, public ::testing::WithParamInterface<FreeFallCase> {};

TEST_P(FreeFallTest, OnAChallengeLevelPutsTheVehicleBackThenRestartsAfterTheAllowance) {
    const FreeFallCase& c = GetParam();
    {
        Build(c.mode);
        dw::GameObject* holder = Make("Holder");
        holder->transform()->SetPosition({0.0f, 0.0f, 100.0f});  // the point is used as a world position
        dw::Collider* fall = Marker("Fall", InteractableType::FreeFallTrigger, {4.0f, -20.0f, 30.0f}, holder);
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(n);
            // Read again in each round, because the car is put back relative to where it is when
            // it falls, and it has moved since the round before.
            const float z = car->transform()->position().z;
            vehicle->OnTriggerEnter(*fall);
            if (!c.caught) {
                EXPECT_FALSE(controller->rigid()->isKinematic());
                EXPECT_EQ(Restarts(), 0);
                RunSeconds(1.0);
                continue;
            }
            EXPECT_TRUE(controller->rigid()->isKinematic());
            const glm::vec3 put = car->transform()->position();
            // The x comes from the marker, the height is 15 above it (-20 + 15 = -5), and z is 3
            // behind the car's own. A car falling at z = 0 is put at (4, -5, -3). The holder's
            // offset of 100 has no part in the result.
            EXPECT_NEAR(glm::distance(put, glm::vec3(4.0f, -5.0f, z - 3.0f)), 0.0f, 1e-3f);
            // The first two falls use up the allowance: the car is held for 1 s, checked at 0.9 s
            // and 1.1 s, and then let go. The third is put back too, but restarts the run after
            // 0.5 s, checked at 0.4 s and 0.6 s.
            if (n < 3) {
                RunSeconds(0.9);
                EXPECT_TRUE(controller->rigid()->isKinematic());
                RunSeconds(0.2);
                EXPECT_FALSE(controller->rigid()->isKinematic()) << "released 1 s later";
                EXPECT_EQ(Restarts(), 0);
            } else {
                RunSeconds(0.4);
                EXPECT_EQ(Restarts(), 0);
                RunSeconds(0.2);
                EXPECT_EQ(Restarts(), 1) << "restarted 0.5 s later";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, FreeFallTest,
                         ::testing::Values(FreeFallCase{"Challenge", true}, FreeFallCase{"TrailTrack", false},
                                           FreeFallCase{"Bonus", false}),
                         [](const auto& info) { return std::string(info.param.mode); });

// The spells run one after the other in the same scene, so time gathered in one can carry into the
// next. `resets` is the total over all of them.
struct StuckCase {
    const char* what;
    bool onSide;
    std::vector<std::pair<float, float>> spells;  // (throttle, seconds)
    int resets;
};
class StuckTest : public VehicleBehaviourRunTest, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(StuckTest, ResetsAVehicleOnItsSideWithThrottleAfterFiveSecondsInTotal) {
    const StuckCase& c = GetParam();
    {
        // These fields replace the default ones, so automatic respawn is on and the arrow is off.
        Build("TrailTrack", {{"isAutoRespawn", true}});
        dw::GameObject* wall = Make("Wall");  // keeps a throttled car slower than 5 km/h
        wall->transform()->SetPosition({0.0f, 1.0f, 3.0f});
        wall->AddComponent<dw::BoxCollider>()->SetSize({20.0f, 4.0f, 1.0f});
        if (c.onSide)  // turned over: no wheel reaches the ground
            car->transform()->SetPositionAndRotation(
                {0.0f, 1.2f, 0.0f}, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)));
        RunSeconds(1.0);  // settle
        int resets = 0;
        for (auto [throttle, seconds] : c.spells) {
            dw::DrivingInput input;
            input.gas = throttle;
            controller->SetInputOverride(input);
            for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
                const glm::vec3 was = car->transform()->position();
                RunFrames(1);
                const glm::vec3 now = car->transform()->position();
                // A rise of more than 3 m within one frame would take a speed of 180 m/s, so it
                // can only be a reset and not driving or falling.
                if (now.y - was.y > 3.0f) {
                    ++resets;
                    EXPECT_NEAR(now.z - was.z, 3.0f, 0.2f) << "yaw 0 moves +3 along z";
                    EXPECT_NEAR(glm::length(glm::vec3(car->transform()->eulerAngles().x, 0.0f,
                                                      car->transform()->eulerAngles().z)),
                                0.0f, 1.0f)
                        << "put upright";
                }
            }
        }
        EXPECT_EQ(resets, c.resets) << controller->isGrounded() << " " << controller->speed() << " "
                                    << controller->throttleInput() << " "
                                    << controller->rigid()->isKinematic() << " y "
                                    << car->transform()->position().y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spells, StuckTest,
    ::testing::Values(StuckCase{"OnItsSideWithThrottle", true, {{1.0f, 5.3f}}, 1},
                      StuckCase{"ShortSpellsAddUp", true, {{1.0f, 3.0f}, {0.0f, 1.0f}, {1.0f, 2.3f}}, 1},
                      StuckCase{"OnItsSideWithoutThrottle", true, {{0.0f, 8.0f}}, 0},
                      StuckCase{"GroundedWithoutThrottle", false, {{0.0f, 8.0f}}, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(VehicleBehaviourRunTest, ArrowTurnsFromTheVehicleTowardTheSegmentEnd) {
    Build();
    // Moving the car sideways makes the wanted direction differ from straight ahead. From (-30,
    // 0.3, 0) to (0, 0, 40) it is about (0.6, 0, 0.8), so an arrow left pointing along z would
    // score just 0.8 against the required 0.999.
    car->transform()->SetPosition({-30.0f, 0.3f, 0.0f});
    RunFrames(2);
    const glm::vec3 toEnd = glm::normalize(endPoint->position() - car->transform()->position());
    const glm::vec3 forward = arrow->rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_GT(glm::dot(forward, toEnd), 0.999f);
    EXPECT_TRUE(arrow->gameObject()->activeSelf());
}

TEST_F(VehicleBehaviourRunTest, HeldBoostPressesTheGasWhileThereIsBoostAboveFifteen) {
    // The buttons are made before the car, so they're already there when the vehicle first
    // updates.
    Make("Buttons")->AddComponent<dw::MobileDrivingButtons>();
    Build();
    dw::MobileDrivingButtons* buttons = dw::MobileDrivingButtons::Instance();
    ASSERT_NE(buttons, nullptr);
    // The cases run in order on the same car and build on each other: a release is only meaningful
    // after a press, so the order must be kept.
    struct Case {
        const char* what;
        float boost;
        bool shiftHeld;
        bool gas;
    } cases[] = {
        {"boost above 15 presses the gas", 20.0f, true, true},
        {"letting go of the boost lets go of the gas it pressed", 20.0f, false, false},
        {"boost at 15 presses nothing", 15.0f, true, false},
        {"pressed again with boost", 20.0f, true, true},
        {"running out of boost lets go", 10.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controller->boost().amount = c.boost;
        if (c.shiftHeld)
            dw::InputSystem::Current()->SimulateKeyDown(dw::KeyCode::LeftShift);
        else
            dw::InputSystem::Current()->SimulateKeyUp(dw::KeyCode::LeftShift);
        RunFrames(1);
        controller->boost().amount = c.boost;  // the frame spent or regenerated some
        // Updating by hand right after the amount is restored lets the vehicle decide on the exact
        // figure. At the limit of 15 even a small change during the frame would turn the result.
        vehicle->Update();
        EXPECT_EQ(buttons->IsPressed(dw::DrivingButtonKind::Gas), c.gas);
    }
    // A vehicle removed while boosting leaves the next one without the gas.
    controller->boost().amount = 20.0f;
    vehicle->Update();
    ASSERT_TRUE(buttons->IsPressed(dw::DrivingButtonKind::Gas));
    // The key is let go after the last update, so the vehicle never gets to react to it. The gas
    // is still pressed when the car is destroyed, and only the removal itself can release it.
    dw::InputSystem::Current()->SimulateKeyUp(dw::KeyCode::LeftShift);
    dw::Object::DestroyImmediate(car);
    EXPECT_FALSE(buttons->IsPressed(dw::DrivingButtonKind::Gas));
}

}  // namespace
}  // namespace Velmora::Dentwork::Vehicles::Core
