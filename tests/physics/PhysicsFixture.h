#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {

/// Writes every physics callback it receives as a line ("enter:B", "exit:B", "hit:B", "break")
/// into a shared log, and can run an action inside the callback.
class PhysicsRecorder : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    std::function<void(const std::string& event)> action;
    std::vector<Collision> collisions;
    std::vector<float> breakForces;

    void OnTriggerEnter(Collider& other) override { Record("enter:" + other.gameObject()->name()); }
    void OnTriggerExit(Collider& other) override { Record("exit:" + other.gameObject()->name()); }
    void OnCollisionEnter(const Collision& collision) override {
        collisions.push_back(collision);
        GameObject* go = collision.gameObject();
        Record("hit:" + (go ? go->name() : std::string("?")));
    }
    void OnJointBreak(float force) override {
        breakForces.push_back(force);
        Record("break");
    }

private:
    void Record(const std::string& event) {
        if (log)
            log->push_back(gameObject()->name() + " " + event);
        if (action)
            action(event);
    }
};

/// Engine fixture with helpers to build bodies and static geometry.
class PhysicsFixture : public EngineFixture {
protected:
    /// A box at `position`; with `mass` above 0 it gets a Rigidbody.
    GameObject* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, float mass = 0,
                    GameObject* parent = nullptr) {
        GameObject* go = Make(name, parent);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->SetSize(size);
        if (mass > 0)
            go->AddComponent<Rigidbody>()->SetMass(mass);
        return go;
    }
    /// Runs `steps` frames of exactly one fixed step each.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            engine->RunFrame(Time::fixedDeltaTime());
    }
    /// A static floor whose top face is at y = 0.
    GameObject* Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
    /// A recorder on `go` writing into `events`.
    PhysicsRecorder* Record(GameObject* go) {
        auto* r = go->AddComponent<PhysicsRecorder>();
        r->log = &events;
        return r;
    }

    std::vector<std::string> events;
};

}  // namespace dw::test
