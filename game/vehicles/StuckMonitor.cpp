/*
 * Adds up the time a vehicle spends held up and puts it back once that exceeds the owner's limit.
 * Step is the entry point for each physics step: IsHeldUp decides whether the step counts, and
 * PutBack does the move. The timer, limit and offsets live in the owner, which must outlive the
 * monitor.
 */
#include "game/vehicles/StuckMonitor.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/vehiclekit/CarController.h"
#include "game/manager/GameManager.h"
#include "game/vehicles/VehicleBehaviour.h"

namespace Velmora::Dentwork::Vehicles::Core {

StuckMonitor::StuckMonitor(VehicleBehaviour& owner) : owner_(owner) {}

void StuckMonitor::Step(float seconds) {
    if (!owner_.isAutoRespawn)
        return;
    const dw::CarController* controller = owner_.carController.Get();
    // The timer keeps what it has gathered while the vehicle is not held up.
    if (!controller || !IsHeldUp(*controller))
        return;
    owner_.currentResetTimer += seconds;
    // The limit itself is not enough: with a limit of 3 and steps of 0.5, the sixth step reaches 3
    // and waits, and the seventh puts the vehicle back.
    if (owner_.currentResetTimer <= owner_.maxResetSpawnTime)
        return;
    PutBack();
    owner_.currentResetTimer = 0.0f;
}

bool StuckMonitor::IsHeldUp(const dw::CarController& controller) {
    const dw::Rigidbody* body = controller.rigid();
    return !controller.isGrounded() && controller.speed() < kStuckSpeedKmh &&
           !(body && body->isKinematic()) && controller.throttleInput() > 0.0f;
}

void StuckMonitor::PutBack() {
    // Without a placed segment the vehicle is still put upright, facing along +z.
    float yaw = 0.0f;
    if (Dentwork::Manager::GameManager* game = owner_.gameManager.Get()) {
        if (dw::Transform* start = game->GetLevelPatchStartPoint())
            yaw = start->eulerAngles().y;
    }
    // Brings the yaw into 0 to 360 before it is compared below: -90 becomes 270 and takes the
    // first branch, where the raw value would take the second.
    yaw = std::fmod(std::fmod(yaw, 360.0f) + 360.0f, 360.0f);
    dw::Transform* self = owner_.transform();
    self->SetEulerAngles({0.0f, yaw, 0.0f});
    if (yaw >= 90.0f)
        self->Translate({owner_.deltaPositionOffset, owner_.deltaAltitudeDropOffset, 0.0f});
    else
        self->Translate({0.0f, owner_.deltaAltitudeDropOffset, owner_.deltaPositionOffset});
}

}  // namespace Velmora::Dentwork::Vehicles::Core
