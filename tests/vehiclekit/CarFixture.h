/*
 * Builds a drivable car in code on a flat ground for the vehicle tests. SetUp makes the ground,
 * calls BuildCar, then looks up the parts the tests use on the finished car. BuildCar can be
 * called again for further cars; the members keep pointing at the first. The meshes belong to the
 * fixture, and the mesh filters get plain pointers to them.
 */
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/vehiclekit/CarController.h"
#include "engine/vehiclekit/DamageModule.h"
#include "engine/vehiclekit/WheelCollider.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {

/// A flat ground and a small car built in code: a 1200 kg body with a box collider, a subdivided
/// body mesh, four wheels with a wheel mesh each, a CarController and a DamageModule.
class CarFixture : public EngineFixture {
protected:
    GameObject* ground = nullptr;
    GameObject* car = nullptr;
    CarController* controller = nullptr;
    DamageModule* damage = nullptr;
    MeshFilter* bodyMesh = nullptr;
    std::array<WheelCollider*, 4> wheels{};
    std::vector<std::unique_ptr<Mesh>> meshes;

    void SetUp() override {
        EngineFixture::SetUp();
        ground = Make("Ground");
        // The ground box is 1 high and centred at -0.5, so its top face lies at y = 0.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
        car = BuildCar("Car", {0, 0.3f, 0});
        controller = car->GetComponent<CarController>();
        damage = car->GetComponent<DamageModule>();
        bodyMesh = car->transform()->Find("BodyMesh")->gameObject()->GetComponent<MeshFilter>();
    }

    // Takes over the mesh for the fixture's lifetime. The returned pointer stays valid when the
    // vector grows, since only the unique_ptr moves and not the Mesh.
    Mesh* Own(std::unique_ptr<Mesh> mesh) {
        meshes.push_back(std::move(mesh));
        return meshes.back().get();
    }

    GameObject* BuildCar(const std::string& name, const glm::vec3& position) {
        GameObject* root = Make(name);
        root->transform()->SetPosition(position);
        auto* box = root->AddComponent<BoxCollider>();
        box->SetSize({1.8f, 0.7f, 4.2f});
        box->SetCenter({0, 0.75f, 0});
        root->AddComponent<Rigidbody>()->SetMass(1200);
        GameObject* body = Make("BodyMesh", root);
        body->transform()->SetLocalPosition({0, 0.75f, 0});
        body->AddComponent<MeshFilter>()->SetSharedMesh(
            Own(Primitives::SubdividedBox({1.8f, 0.7f, 4.2f}, {6, 3, 12})));
        auto* ctl = root->AddComponent<CarController>();
        root->AddComponent<DamageModule>();
        // The order front left, front right, rear left, rear right is shared with names and with
        // the index given to SetWheel; +z is forward.
        const glm::vec3 mounts[4] = {
            {-0.8f, 0.55f, 1.35f}, {0.8f, 0.55f, 1.35f}, {-0.8f, 0.55f, -1.35f}, {0.8f, 0.55f, -1.35f}};
        const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
        for (int i = 0; i < 4; ++i) {
            GameObject* w = Make(names[i], root);
            w->transform()->SetLocalPosition(mounts[i]);
            auto* wheel = w->AddComponent<WheelCollider>();
            GameObject* model = Make("Model", w);
            model->AddComponent<MeshFilter>()->SetSharedMesh(
                Own(Primitives::CreateMesh(PrimitiveType::Cylinder)));
            wheel->wheelModel = model->transform();
            ctl->SetWheel(i, wheel);
            // car is still null while SetUp builds the first car, so its wheels are recorded; for
            // a later car root differs from car and the array is left alone.
            if (root == car || !car)
                wheels[i] = wheel;
        }
        return root;
    }
};

}  // namespace dw::test
