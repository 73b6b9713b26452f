#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ContentLoader.h"
#include "engine/core/FieldOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameTypes.h"
#include "game/vehicles/DetachablePart.h"
#include "game/vehicles/VehicleBehaviour.h"
#include "game/vehicles/VehicleComponent.h"
#include "tests/vehiclekit/CarFixture.h"

namespace Velmora::Dentwork::Vehicles::Core::test {

/// The kit's small test car with the game's crash parts added the way a vehicle template carries
/// them: body panels with their own body, box collider, configurable joint to the car body (whose
/// motions are the loose state; the panel locks them at its first frame), a DetachablePart and a
/// VehicleComponent; wheel components on the four wheel collider objects.
class CrashCarFixture : public dw::test::CarFixture {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        RegisterGameTypes();
    }

    /// Reads content `fields` into `object` as the template loader does; a reference {"ref": id}
    /// names an object by its path.
    static void SetFields(dw::Object& object, const nlohmann::json& fields) {
        struct Context : dw::ReadContext {
            dw::Object* LookupId(const std::string& id) override { return dw::GameObject::Find(id); }
            dw::Object* LoadAsset(const std::string&, const std::string&) override { return nullptr; }
            void Error(const std::string& problem) override { ADD_FAILURE() << problem; }
        } context;
        dw::ReadObjectFields(object, fields.is_null() ? nlohmann::json::object() : fields, context);
    }

    /// A part object under the car (inactive until the caller activates it, so that content is in
    /// place before the components' creation handlers run).
    dw::GameObject* MakePart(const std::string& name, const glm::vec3& localPosition) {
        dw::GameObject* go = Make(name, car);
        go->SetActive(false);
        go->transform()->SetLocalPosition(localPosition);
        return go;
    }

    /// A body panel of kind `type` at `localPosition`: a 15 kg body with a box of `size`, a joint to
    /// the car body at `anchor` that swings about `hinge` (the panel's vertical axis unless told)
    /// within ±60° when loose, and a DetachablePart with the content `panelFields`. Active on return.
    DetachablePart* AddPanel(const std::string& name, DamageablePartType type, const glm::vec3& localPosition,
                             const nlohmann::json& panelFields = nlohmann::json::object(),
                             const glm::vec3& size = {0.06f, 0.5f, 1.0f},
                             const glm::vec3& anchor = {0.0f, 0.0f, 0.5f},
                             const glm::vec3& hinge = {0.0f, 1.0f, 0.0f}) {
        dw::GameObject* go = MakePart(name, localPosition);
        go->AddComponent<dw::Rigidbody>()->SetMass(15.0f);
        go->AddComponent<dw::BoxCollider>()->SetSize(size);
        auto* joint = go->AddComponent<dw::ConfigurableJoint>();
        joint->SetConnectedBody(car->GetComponent<dw::Rigidbody>());
        joint->SetAnchor(anchor);
        joint->SetSecondaryAxis(hinge);
        constexpr auto locked = dw::ConfigurableJointMotion::Locked;
        joint->SetAllMotions(locked, locked, locked, locked, dw::ConfigurableJointMotion::Limited, locked);
        dw::SoftJointLimit swing;
        swing.limit = 60.0f;
        joint->SetAngularYLimit(swing);
        auto* panel = go->AddComponent<DetachablePart>();
        SetFields(*panel, panelFields);
        AddPartComponent(go, type);
        go->SetActive(true);
        return panel;
    }

    /// A VehicleComponent of kind `type` on `go` (which must still be inactive).
    static VehicleComponent* AddPartComponent(dw::GameObject* go, DamageablePartType type) {
        auto* component = go->AddComponent<VehicleComponent>();
        SetFields(*component, {{"damageablePartType", std::string(dw::EnumToName(type))}});
        return component;
    }

    /// Wheel components of the matching kinds on the four wheel collider objects (once).
    void AddWheelComponents() {
        const DamageablePartType kinds[4] = {DamageablePartType::Wheel_FL, DamageablePartType::Wheel_FR,
                                             DamageablePartType::Wheel_RL, DamageablePartType::Wheel_RR};
        for (int i = 0; i < 4; ++i) {
            dw::GameObject* go = wheels[i]->gameObject();
            if (go->GetComponent<VehicleComponent>())
                continue;
            go->SetActive(false);
            AddPartComponent(go, kinds[i]);
            go->SetActive(true);
        }
    }

    /// The joint motions of `joint`, linear x, y, z then angular x, y, z.
    static std::array<dw::ConfigurableJointMotion, 6> Motions(const dw::ConfigurableJoint& joint) {
        return {joint.xMotion(),        joint.yMotion(),        joint.zMotion(),
                joint.angularXMotion(), joint.angularYMotion(), joint.angularZMotion()};
    }
    static constexpr std::array<dw::ConfigurableJointMotion, 6> kLocked{
        dw::ConfigurableJointMotion::Locked, dw::ConfigurableJointMotion::Locked,
        dw::ConfigurableJointMotion::Locked, dw::ConfigurableJointMotion::Locked,
        dw::ConfigurableJointMotion::Locked, dw::ConfigurableJointMotion::Locked};
    static constexpr std::array<dw::ConfigurableJointMotion, 6> kLoose{
        dw::ConfigurableJointMotion::Locked,  dw::ConfigurableJointMotion::Locked,
        dw::ConfigurableJointMotion::Locked,  dw::ConfigurableJointMotion::Locked,
        dw::ConfigurableJointMotion::Limited, dw::ConfigurableJointMotion::Locked};
};

}  // namespace Velmora::Dentwork::Vehicles::Core::test
