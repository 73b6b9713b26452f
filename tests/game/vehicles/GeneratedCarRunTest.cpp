#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ContentLoader.h"
#include "engine/core/FieldOps.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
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
        struct Context : dw::ReadContext {
            dw::Object* LookupId(const std::string& id) override { return dw::GameObject::Find(id); }
            dw::Object* LoadAsset(const std::string&, const std::string&) override { return nullptr; }
            void Error(const std::string& problem) override { ADD_FAILURE() << problem; }
        } context;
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
    for (const char* id : {"DustyHatch", "HaulerVan", "RidgePickup", "CometGT"}) {
        SCOPED_TRACE(id);
        auto* segmentTemplate = dw::Resources::Load<dw::GameObject>("Templates/Levels/Level01");
        auto* carTemplate = dw::Resources::Load<dw::GameObject>(std::string("Templates/Vehicles/") + id);
        ASSERT_NE(segmentTemplate, nullptr);
        ASSERT_NE(carTemplate, nullptr);
        dw::GameObject* segment = dw::Instantiate(segmentTemplate);
        auto* patch = segment->GetComponent<Levels::Core::LevelPatchComponent>();
        dw::Transform* start = patch->StartPoint();
        dw::GameObject* car = dw::Instantiate(carTemplate);
        car->transform()->SetPositionAndRotation(start->position(), start->rotation());
        auto* controller = car->GetComponent<dw::CarController>();
        auto* vehicle = car->GetComponent<VehicleBehaviour>();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(vehicle, nullptr);
        dw::CarController::SetPlayerVehicle(controller);
        RunFrames(2);
        ASSERT_TRUE(controller->damageModule()->isInitialized());
        EXPECT_NE(vehicle->SlotOf(DamageablePartType::ChassisFrame)->detachablePart.Get(), nullptr);
        EXPECT_TRUE(vehicle->SlotOf(DamageablePartType::Door_FL)->isDamagablePartExist);
        EXPECT_FLOAT_EQ(vehicle->OverallDamage(), 100.0f);

        // Straight into the first hurdle zone of the track.
        dw::Transform* hurdles = Marker(segment, InteractableType::Hurdles);
        ASSERT_NE(hurdles, nullptr);
        car->transform()->SetPositionAndRotation(
            hurdles->position() - glm::vec3(0.0f, 0.0f, 15.0f) + glm::vec3(0.0f, 1.0f, 0.0f),
            glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        dw::DrivingInput gas;
        gas.gas = 1.0f;
        controller->SetInputOverride(gas);
        RunSeconds(6.0);
        float weakest = 100.0f;
        for (int kind = 1; kind <= 17; ++kind)
            weakest = std::min(weakest, vehicle->PartDamage(static_cast<DamageablePartType>(kind)));
        EXPECT_LT(weakest, 100.0f) << "the hurdles dent the car's panels";

        // Then through the finish line, unless the crushed chassis frame ended the run already.
        auto* game = Dentwork::Manager::GameManager::Instance();
        if (!game->IsLevelFailed()) {
            dw::Transform* finish = Marker(segment, InteractableType::FinishLine);
            ASSERT_NE(finish, nullptr);
            controller->Repair();
            car->transform()->SetPositionAndRotation(
                finish->position() - glm::vec3(0.0f, 0.0f, 12.0f) + glm::vec3(0.0f, 1.0f, 0.0f),
                glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            for (int i = 0; i < 600 && controller->controlEnabled(); ++i)
                RunFrames(1);
        }
        EXPECT_FALSE(controller->controlEnabled()) << "the run ended";
        EXPECT_TRUE(controller->rigid()->isKinematic());
        EXPECT_EQ(completeShown->shown + failShown->shown, 1);

        dw::Object::DestroyImmediate(car);
        dw::Object::DestroyImmediate(segment);
        game->SetIsLevelFailed(false);
        log->Clear();
        completeShown = &dw::test::ShownCounter::On(*completeShown->gameObject());
        failShown = &dw::test::ShownCounter::On(*failShown->gameObject());
        RunFrames(1);
    }
}

}  // namespace
}  // namespace Velmora::Dentwork::Vehicles::Core
