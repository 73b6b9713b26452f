#include "game/vehicles/VehicleAutoRecover.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehiclekit/CarController.h"
#include "engine/vehiclekit/WheelCollider.h"
#include "game/manager/GameManager.h"

namespace Velmora::Dentwork::Vehicles::Core {

namespace {

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
constexpr float kBodyReach = 1.6f;     // metres from the middle of a car to the centre of its end balls
constexpr float kClearRadius = 1.1f;   // metres; the balls cover a car's width and height
constexpr float kSearchStride = 2.5f;  // metres between the spots tried for a clear one
constexpr int kSearchSteps = 12;       // spots tried each way

}  // namespace

bool VehicleAutoRecover::FindRoad(Road& road) const {
    Dentwork::Manager::GameManager* game = Dentwork::Manager::GameManager::Instance();
    dw::Transform* start = game ? game->GetLevelPatchStartPoint() : nullptr;
    dw::Transform* end = game ? game->GetLevelPatchEndPoint() : nullptr;
    if (!start || !end)
        return false;
    road.start = start->position();
    const glm::vec3 span = end->position() - road.start;
    road.length = glm::length(span);
    if (!(road.length > 0.0f))
        return false;
    road.along = span / road.length;
    return true;
}

float VehicleAutoRecover::Road::Nearest(const glm::vec3& from) const {
    return std::clamp(glm::dot(from - start, along), 0.0f, length);
}

bool VehicleAutoRecover::CannotDriveOn() const {
    auto* controller = controller_.Get(*this);
    if (!controller)
        return false;
    // Without a wheel there is nothing to drive on, wherever the vehicle is put.
    const auto wheels = controller->wheels();
    if (std::none_of(wheels.begin(), wheels.end(),
                     [](dw::WheelCollider* w) { return w && w->gameObject()->activeInHierarchy(); }))
        return false;
    const glm::vec3 position = transform()->position();
    Road road;
    if (FindRoad(road) && position.y < road.At(road.Nearest(position)).y - fallenDepth)
        return true;
    if (controller->speed() >= restingSpeed)
        return false;
    const float lean = glm::degrees(std::acos(std::clamp(glm::dot(transform()->up(), kUp), -1.0f, 1.0f)));
    return lean > tippedAngle || !controller->isGrounded();
}

void VehicleAutoRecover::FixedUpdate() {
    auto* controller = controller_.Get(*this);
    dw::Rigidbody* body = controller ? controller->rigid() : nullptr;
    // A frozen vehicle (caught in a free fall, or its run over) or a paused one waits as it is.
    if (!body || body->isKinematic() || !controller->controlEnabled() || !CannotDriveOn()) {
        stuckSeconds = 0.0f;
        return;
    }
    stuckSeconds += dw::Time::deltaTime();
    if (stuckSeconds > recoverAfterSeconds)
        Recover();
}

bool VehicleAutoRecover::IsClear(const glm::vec3& at, const glm::vec3& along) const {
    // Three balls along the body, from the tail to the nose, must touch nothing but this vehicle.
    for (float offset : {-kBodyReach, 0.0f, kBodyReach}) {
        for (dw::Collider* hit : dw::Physics::OverlapSphere(at + along * offset, kClearRadius,
                                                            dw::LayerMask::Everything(), false)) {
            if (!hit->transform()->IsChildOf(transform()))
                return false;
        }
    }
    return true;
}

void VehicleAutoRecover::Recover() {
    stuckSeconds = 0.0f;
    dw::Transform* self = transform();
    glm::vec3 at = self->position() + kUp * dropHeight;
    glm::vec3 along = self->forward();
    Road road;
    if (FindRoad(road)) {
        along = road.along;
        const float nearest = road.Nearest(self->position());
        at = road.At(nearest) + kUp * dropHeight;
        // A hurdle or a wreck on that spot: the nearest clear spot back along the road, else ahead.
        along.y = 0.0f;
        along = glm::length(along) > 1e-6f ? glm::normalize(along) : glm::vec3(0.0f, 0.0f, 1.0f);
        const bool blocked = !IsClear(at, along);
        for (int step = 1; blocked && step <= kSearchSteps; ++step) {
            const float reach = kSearchStride * static_cast<float>(step);
            const glm::vec3 back = road.At(nearest - reach) + kUp * dropHeight;
            const glm::vec3 ahead = road.At(nearest + reach) + kUp * dropHeight;
            if (IsClear(back, along)) {
                at = back;
                break;
            }
            if (IsClear(ahead, along)) {
                at = ahead;
                break;
            }
        }
    }
    along.y = 0.0f;
    if (glm::length(along) < 1e-3f) {
        // Nose straight up or down with no road to follow: face the way the roof faced.
        along = self->up();
        along.y = 0.0f;
    }
    along = glm::length(along) > 1e-6f ? glm::normalize(along) : glm::vec3(0.0f, 0.0f, 1.0f);
    self->SetPositionAndRotation(at, glm::angleAxis(std::atan2(along.x, along.z), kUp));
    if (auto* controller = GetComponent<dw::CarController>()) {
        if (dw::Rigidbody* body = controller->rigid()) {
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
    }
    dw::Debug::Log("#Tegrin Vehicle put back on its wheels at (" + std::to_string(at.x) + ", " +
                   std::to_string(at.y) + ", " + std::to_string(at.z) + ")");
}

}  // namespace Velmora::Dentwork::Vehicles::Core
