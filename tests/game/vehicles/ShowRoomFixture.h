#pragma once

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/generic/SaveSystem.h"
#include "game/vehicles/ShowRoomVehicle.h"
#include "game/vehicles/VehicleManager.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::Vehicles::test {

/// A small showroom scene written as content: a view registry with a (disabled) vehicle view, a
/// curved path of five points, a holder and a vehicle manager whose catalogue holds one vehicle per
/// entry of `catalogueBought`, all sharing one display model with a pivot and four wheels.
class ShowRoomFixture : public dw::test::EngineFixture {
protected:
    static constexpr const char* kFileName = "Dentwork_VehicleData.dat";

    /// The path points, end controls included, in driving order. The drive runs from point 1 to
    /// point 3; points 0 and 4 lie well away from it.
    const std::vector<glm::vec3> path{{-6, 0, -3}, {0, 0, 0}, {4, 0, 6}, {2, 0, 12}, {-5, 0, 16}};

    void SetUp() override {
        EngineFixture::SetUp();
        Generic::SaveSystem::Init();
    }

    /// Writes the content for a catalogue of `catalogueBought.size()` vehicles and loads the scene.
    void LoadShowRoom(const std::vector<bool>& catalogueBought) {
        catalogue = catalogueBought;
        WriteContent("Templates/Model.json", ModelTemplate());
        WriteContent("VehicleConfigurations/Test.json",
                     R"({"kind": "data", "type": "VehicleConfiguration", "fields": {"speed": 150,
                         "acceleration": 40, "handling": 60, "maxDamageableParts": 11}})");
        WriteContent("Scenes/ShowRoom.json", Scene());
        engine->scenes().SetBuildList({"ShowRoom"});
        Restart();
    }

    /// Loads the showroom scene afresh, as the next start of the game does.
    void Restart() {
        ASSERT_TRUE(engine->scenes().LoadScene("ShowRoom"));
        RunFrames(1);
    }

    Manager::VehicleManager* Vehicles() { return Manager::VehicleManager::Instance(); }
    /// The vehicle view's next button; the drive-in's end makes it (and previous) interactable.
    dw::Button* NextButton() {
        return dw::GameObject::Find("Views/VehicleView/Next")->GetComponent<dw::Button>();
    }
    /// True once a drive-in has handed the browse buttons back to the vehicle view.
    bool ButtonsReleased() {
        dw::GameObject* previous = dw::GameObject::Find("Views/VehicleView/Previous");
        return NextButton()->interactable() && previous->GetComponent<dw::Button>()->interactable();
    }
    /// Takes the browse buttons away again, as the vehicle view does at each browse.
    void HoldButtons() {
        NextButton()->SetInteractable(false);
        dw::GameObject::Find("Views/VehicleView/Previous")
            ->GetComponent<dw::Button>()
            ->SetInteractable(false);
    }
    Core::ShowRoomVehicle* Model(int index) { return Vehicles()->GetShowRoomVehicle(index); }
    dw::Transform* ModelPart(int index, const std::string& name) {
        return Model(index)->transform()->Find(name);
    }

    /// The stored progress file, or nothing.
    std::optional<std::string> StoredFile() const {
        std::ifstream in(Generic::SaveSystem::SAVE_FOLDER() + kFileName, std::ios::binary);
        if (!in)
            return std::nullopt;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    /// Puts `text` in place of the progress file.
    void StoreFile(const std::string& text) const {
        std::ofstream(Generic::SaveSystem::SAVE_FOLDER() + kFileName, std::ios::binary) << text;
    }

    /// The purchase states of the live catalogue.
    std::vector<bool> CatalogueBought() {
        std::vector<bool> bought;
        for (const Core::Vehicle& vehicle : *Vehicles()->GetVehicles())
            bought.push_back(vehicle.vehicleProperty.IsBought);
        return bought;
    }

    std::vector<bool> catalogue;

private:
    static std::string Vec(const glm::vec3& p) {
        std::ostringstream out;
        out << "[" << p.x << ", " << p.y << ", " << p.z << "]";
        return out.str();
    }

    static std::string ModelTemplate() {
        return R"({"kind": "template", "objects": [{"id": "model", "name": "Model", "active": false,
            "components": [{"type": "ShowRoomVehicle", "fields": {"BrakeShakePivot": {"ref": "pivot"},
              "wheel_FL": {"ref": "fl"}, "wheel_FR": {"ref": "fr"}, "wheel_RL": {"ref": "rl"},
              "wheel_RR": {"ref": "rr"}}}],
            "children": [{"id": "pivot", "name": "Pivot"},
              {"id": "fl", "name": "FL", "transform": {"localPosition": [-0.8, 0.3, 1.3]}},
              {"id": "fr", "name": "FR", "transform": {"localPosition": [0.8, 0.3, 1.3]}},
              {"id": "rl", "name": "RL", "transform": {"localPosition": [-0.8, 0.3, -1.3]}},
              {"id": "rr", "name": "RR", "transform": {"localPosition": [0.8, 0.3, -1.3]}}]}]})";
    }

    std::string Scene() const {
        std::string points, refs, vehicles;
        for (size_t i = 0; i < path.size(); ++i) {
            std::string sep = i == 0 ? "" : ", ";
            points += sep + R"({"id": "p)" + std::to_string(i) + R"(", "name": "P)" + std::to_string(i) +
                      R"(", "transform": {"localPosition": )" + Vec(path[i]) + "}}";
            refs += sep + R"({"ref": "p)" + std::to_string(i) + R"("})";
        }
        for (size_t i = 0; i < catalogue.size(); ++i) {
            vehicles += std::string(i == 0 ? "" : ", ") +
                        R"({"modelObject": {"asset": "Templates/Model"}, "vehicleProperty": {"name": "Car)" +
                        std::to_string(i) + R"(", "price": )" + std::to_string(1000 * i) +
                        R"(, "configuration": {"asset": "VehicleConfigurations/Test"}, "IsBought": )" +
                        (catalogue[i] ? "true" : "false") + "}}";
        }
        return R"({"kind": "scene", "objects": [
            {"name": "Views", "components": [{"type": "ViewManager", "fields": {
               "_vehicleSelectionView": {"ref": "vehicleView"}}}],
             "children": [{"id": "vehicleView", "name": "VehicleView",
               "components": [{"type": "VehicleSelectionView", "enabled": false, "fields": {
                 "vehicleNextSelectButton": {"ref": "next", "component": "Button"},
                 "vehiclePreviousSelectButton": {"ref": "previous", "component": "Button"}}}],
               "children": [
                 {"id": "next", "name": "Next", "rectTransform": {},
                  "components": [{"type": "Button", "fields": {"interactable": false}}]},
                 {"id": "previous", "name": "Previous", "rectTransform": {},
                  "components": [{"type": "Button", "fields": {"interactable": false}}]}]}]},
            {"id": "showRoom", "name": "ShowRoom", "children": [
              {"name": "Path", "children": [)" +
               points + R"(]},
              {"id": "holder", "name": "Holder"},
              {"name": "VehicleManager", "components": [{"type": "VehicleManager", "fields": {
                 "showRoomVehicleHolder": {"ref": "holder"}, "showRoomHolder": {"ref": "showRoom"},
                 "showRoomPathPoints": [)" +
               refs + R"(], "vehicles": [)" + vehicles + R"(]}}]}]}]})";
    }
};

}  // namespace Velmora::Dentwork::Vehicles::test
