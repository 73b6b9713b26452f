/*
 * Runs the six drivable car templates in full simulation, first through a level segment and then
 * on open ground. The first test takes each car into a hurdle zone and, if the level has not
 * failed by then, through the finish line, and expects exactly one end panel to be shown. The
 * second holds steering keys for set times at two speeds and bounds the sideways shift and heading
 * that result. SetUp builds the views and the game manager once per test, so state they keep
 * between cars has to be reset by the loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ContentLoader.h"
#include "engine/core/FieldOps.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehiclekit/CarController.h"
#include "engine/vehiclekit/DamageModule.h"
#include "game/GameTypes.h"
#include "game/levels/InteractableComponent.h"
#include "game/levels/LevelPatchComponent.h"
#include "game/manager/GameManager.h"
#include "game/vehicles/VehicleBehaviour.h"
#include "game/view/CompletePanelView.h"
#include "game/view/FailPanelView.h"
#include "game/view/GamePlayView.h"
#include "game/view/PausePanelView.h"
#include "game/view/ViewManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ShownCounter.h"

namespace Velmora::Dentwork::Vehicles::Core {
namespace {

using Levels::Core::InteractableComponent;
using Levels::Core::InteractableType;

// A generated car on a generated track segment, driven on the fixed clock: no start-up or
// per-frame path of the crash model may write an error line.
class GeneratedCarRunTest : public dw::test::EngineFixture {
protected:
    // The order matters: the view objects come first because the registry's references are found
    // by name, and the registry stays inactive until its fields are filled, so that its creation
    // handlers see them. The game manager is made last, when the views are in place.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameTypes();
        Make("GamePlay")->AddComponent<View::GamePlayView>();
        Make("Complete")->AddComponent<View::CompletePanelView>();
        Make("Fail")->AddComponent<View::FailPanelView>();
        completeShown = &dw::test::ShownCounter::On(*dw::GameObject::Find("Complete"));
        failShown = &dw::test::ShownCounter::On(*dw::GameObject::Find("Fail"));
        Make("Pause")->AddComponent<View::PausePanelView>();
        dw::GameObject* views = Make("Views");
        views->SetActive(false);
        auto* registry = views->AddComponent<View::ViewManager>();
        // Resolves references to scene objects by name. Assets resolve to null, as none are
        // referred to here, and a problem in reading fails the test.
        struct Context : dw::ReadContext {
            dw::Object* LookupId(const std::string& id) override { return dw::GameObject::Find(id); }
            dw::Object* LoadAsset(const std::string&, const std::string&) override { return nullptr; }
            void Error(const std::string& problem) override { ADD_FAILURE() << problem; }
        } context;
        // A view field needs a component rather than the object, so the reference names both.
        auto view = [](const char* object, const char* type) {
            return nlohmann::json{{"ref", object}, {"component", type}};
        };
        dw::ReadObjectFields(*registry,
                             {{"_gamePlayView", view("GamePlay", "GamePlayView")},
                              {"_completePanelView", view("Complete", "CompletePanelView")},
                              {"_failPanelView", view("Fail", "FailPanelView")},
                              {"_pausePanelView", view("Pause", "PausePanelView")}},
                             context);
        views->SetActive(true);
        Make("Game")->AddComponent<Dentwork::Manager::GameManager>();
    }

    // The trigger marker of `type` in `segment`.
    static dw::Transform* Marker(dw::GameObject* segment, InteractableType type) {
        // Inactive markers are searched too and the first match wins. The result is null when the
        // segment has no marker of this kind, so callers assert on it.
        for (InteractableComponent* marker : segment->GetComponentsInChildren<InteractableComponent>(true)) {
            if (marker->InteractableType() == type)
                return marker->transform();
        }
        return nullptr;
    }

    dw::test::ShownCounter* completeShown = nullptr;  ///< counts the complete panel's showings
    dw::test::ShownCounter* failShown = nullptr;      ///< counts the fail panel's showings
};

TEST_F(GeneratedCarRunTest, EveryDrivableCarRunsIntoAHurdleZoneAndEndsTheRunThroughTheFinishLine) {
    for (const char* id : {"DustyHatch", "HaulerVan", "RidgePickup", "BrutusV8", "Boulder4x4", "CometGT"}) {
        SCOPED_TRACE(id);
        auto* segmentTemplate = dw::Resources::Load<dw::GameObject>("Templates/Levels/Level01");
        auto* carTemplate = dw::Resources::Load<dw::GameObject>(std::string("Templates/Vehicles/") + id);
        ASSERT_NE(segmentTemplate, nullptr);
        ASSERT_NE(carTemplate, nullptr);
        dw::GameObject* segment = dw::Instantiate(segmentTemplate);
        auto* patch = segment->GetComponent<Levels::Core::LevelPatchComponent>();
        dw::Transform* start = patch->StartPoint();
        dw::GameObject* car = dw::Instantiate(carTemplate);
        // The level's start point gives both place and heading, so the car begins as it would on
        // the track.
        car->transform()->SetPositionAndRotation(start->position(), start->rotation());
        auto* controller = car->GetComponent<dw::CarController>();
        auto* vehicle = car->GetComponent<VehicleBehaviour>();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(vehicle, nullptr);
        dw::CarController::SetPlayerVehicle(controller);
        // The damage module and the vehicle's part slots are set up during the first frames; the
        // checks below would come too early without them.
        RunFrames(2);
        ASSERT_TRUE(controller->damageModule()->isInitialized());
        EXPECT_NE(vehicle->SlotOf(DamageablePartType::ChassisFrame)->detachablePart.Get(), nullptr);
        EXPECT_TRUE(vehicle->SlotOf(DamageablePartType::Door_FL)->isDamagablePartExist);
        // 100 means undamaged, so merely spawning and settling on the track must not dent the car.
        EXPECT_FLOAT_EQ(vehicle->OverallDamage(), 100.0f);

        // Straight into the first hurdle zone of the track.
        dw::Transform* hurdles = Marker(segment, InteractableType::Hurdles);
        ASSERT_NE(hurdles, nullptr);
        // 15 m before the zone and 1 m above its marker, facing along +z. The gap gives the car a
        // run-up, and the height keeps it from starting inside the road.
        car->transform()->SetPositionAndRotation(
            hurdles->position() - glm::vec3(0.0f, 0.0f, 15.0f) + glm::vec3(0.0f, 1.0f, 0.0f),
            glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        dw::DrivingInput gas;
        gas.gas = 1.0f;
        controller->SetInputOverride(gas);
        RunSeconds(6.0);
        // Starts at the undamaged value, so it drops below 100 only if at least one of the part
        // kinds 1 to 17 was hurt. Which part takes the blow differs from car to car, so no single
        // one is named.
        float weakest = 100.0f;
        for (int kind = 1; kind <= 17; ++kind)
            weakest = std::min(weakest, vehicle->PartDamage(static_cast<DamageablePartType>(kind)));
        EXPECT_LT(weakest, 100.0f) << "the hurdles dent the car's panels";

        // Then through the finish line, unless the crushed chassis frame ended the run already.
        auto* game = Dentwork::Manager::GameManager::Instance();
        if (!game->IsLevelFailed()) {
            dw::Transform* finish = Marker(segment, InteractableType::FinishLine);
            ASSERT_NE(finish, nullptr);
            // Undoes the hurdle damage, so that the car goes to the finish line in working order.
            // The full-throttle override from above is still in force and drives it there.
            controller->Repair();
            car->transform()->SetPositionAndRotation(
                finish->position() - glm::vec3(0.0f, 0.0f, 12.0f) + glm::vec3(0.0f, 1.0f, 0.0f),
                glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            // Stops as soon as the run takes control away, and after 600 frames (10 s at 60 frames
            // a second) at the latest, so a car that never arrives fails the checks below instead
            // of hanging the test.
            for (int i = 0; i < 600 && controller->controlEnabled(); ++i)
                RunFrames(1);
        }
        // These hold for both ways a run can end, by a crushed chassis frame or by the finish
        // line.
        EXPECT_FALSE(controller->controlEnabled()) << "the run ended";
        EXPECT_TRUE(controller->rigid()->isKinematic());
        // The sum accepts either panel but not both, and not one panel shown twice.
        EXPECT_EQ(completeShown->shown + failShown->shown, 1);

        dw::Object::DestroyImmediate(car);
        dw::Object::DestroyImmediate(segment);
        // The game manager outlives the car. A failed flag left set would make the next car skip
        // its drive to the finish line.
        game->SetIsLevelFailed(false);
        log->Clear();
        // The next car again expects a total of one, so both counters are taken anew.
        completeShown = &dw::test::ShownCounter::On(*completeShown->gameObject());
        failShown = &dw::test::ShownCounter::On(*failShown->gameObject());
        RunFrames(1);
    }
}

// Steering feel on every drivable car on open ground at 35 and 60 km/h, by held keys: a tap nudges,
// a held second bends the line without throwing the car across a 10 m road, and a lane change
// (right, then left as long) ends a lane over and straight again.
TEST_F(GeneratedCarRunTest, HeldKeysNudgeTurnAndChangeLaneAtSpeed) {
    dw::GameObject* ground = Make("Ground");
    // The box is 1 m thick and centred at y = -0.5, so its top lies at y = 0. In z it reaches from
    // -100 to 1900, which leaves far more road ahead of the start than a run needs.
    ground->transform()->SetPosition({0.0f, -0.5f, 900.0f});
    ground->AddComponent<dw::BoxCollider>()->SetSize({400.0f, 1.0f, 2000.0f});
    struct Steer {
        float steer, seconds;
    };
    struct Manoeuvre {
        const char* what;
        std::vector<Steer> steps;
        float minShift, maxShift;      // sideways metres, 1 s after the last step
        float minHeading, maxHeading;  // degrees to the right, then
    };
    // Positive steer, shift and heading are to the right. The lane change steers right for 0.8 s,
    // straight for 0.1 s and left for 0.8 s, so the two turns should cancel in heading (within 3
    // degrees) but leave the car 1.5 to 4.5 m over.
    const Manoeuvre manoeuvres[] = {
        {"tap", {{1.0f, 0.1f}}, 0.0f, 0.3f, 0.0f, 1.5f},
        {"held second", {{1.0f, 1.0f}}, 3.0f, 9.0f, 10.0f, 25.0f},
        {"lane change", {{1.0f, 0.8f}, {0.0f, 0.1f}, {-1.0f, 0.8f}}, 1.5f, 4.5f, -3.0f, 3.0f},
    };
    for (const char* id : {"DustyHatch", "HaulerVan", "RidgePickup", "BrutusV8", "Boulder4x4", "CometGT"}) {
        for (float speed : {35.0f, 60.0f}) {
            for (const Manoeuvre& m : manoeuvres) {
                SCOPED_TRACE(std::string(id) + " at " + std::to_string(speed) + " km/h: " + m.what);
                // A new car for each of the 36 combinations of car, speed and manoeuvre, so that
                // no speed, steering angle or damage carries over.
                dw::GameObject* car = dw::Instantiate(
                    dw::Resources::Load<dw::GameObject>(std::string("Templates/Vehicles/") + id));
                car->transform()->SetPositionAndRotation({0.0f, 0.8f, 0.0f},
                                                         glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
                auto* controller = car->GetComponent<dw::CarController>();
                dw::CarController::SetPlayerVehicle(controller);
                // The throttle holds the speed as a driver would.
                auto drive = [&](float steer, float seconds) {
                    // Adding a half rounds to the nearest frame, so a product just below a whole
                    // number does not lose one: 0.1 s gives 6 frames, 0.8 s gives 48, and 1/60 s
                    // gives 1.
                    for (int f = 0; f < static_cast<int>(seconds * 60.0f + 0.5f); ++f) {
                        dw::DrivingInput in;
                        // Decided anew each frame: full throttle below the target, none at or
                        // above it. There is no braking, so a car that is too fast only coasts
                        // down.
                        in.gas = controller->speed() < speed ? 1.0f : 0.0f;
                        in.steer = steer;
                        controller->SetInputOverride(in);
                        RunFrames(1);
                    }
                };
                // The car is placed above the ground and needs a moment to drop onto its wheels
                // before it is driven.
                RunSeconds(0.5);
                // Runs up one frame at a time, for at most 900 frames (15 s). A car too weak to
                // reach the speed leaves the loop and is caught by the speed check at the end.
                for (int guard = 0; controller->speed() < speed && guard < 900; ++guard)
                    drive(0.0f, 1.0f / 60.0f);
                // A second of straight driving lets the run-up settle before the starting line is
                // measured.
                drive(0.0f, 1.0f);
                // The shift is counted from here, so sideways drift during the run-up does not
                // enter into it.
                const float x0 = car->transform()->position().x;
                for (const Steer& step : m.steps)
                    drive(step.steer, step.seconds);
                // The car is measured one second after the keys are released, so a turn that goes
                // on after release counts against the bounds.
                drive(0.0f, 1.0f);
                const glm::vec3 forward = car->transform()->forward();
                // With x first, the angle is 0 along +z and grows to the right: a forward of (1,
                // 0, 1) gives 45 degrees.
                const float heading = glm::degrees(std::atan2(forward.x, forward.z));
                const float shift = car->transform()->position().x - x0;
                EXPECT_GE(shift, m.minShift);
                EXPECT_LE(shift, m.maxShift);
                EXPECT_GE(heading, m.minHeading);
                EXPECT_LE(heading, m.maxHeading);
                // Steering must not cost the car much speed either; otherwise the bounds would
                // have been met at a lower speed than the one named.
                EXPECT_NEAR(controller->speed(), speed, 5.0f);
                dw::Object::DestroyImmediate(car);
                log->Clear();
                RunFrames(1);
            }
        }
    }
}

}  // namespace
}  // namespace Velmora::Dentwork::Vehicles::Core
