#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehiclekit/DamagePanel.h"
#include "engine/vehiclekit/JointProperties.h"

namespace dw {
class Collision;
}  // namespace dw

namespace Velmora::Dentwork::Vehicles::Core {

/// A body panel of the player vehicle: its own rigid body held to the vehicle body by a
/// configurable joint. Hits lower its strength; at the loose point the joint gets back the free
/// motions of the template, at the detach point the panel comes off and is switched off a few
/// seconds later. A repair brings it back. Its strength is the part's damage figure. The kit's
/// damage module finds it as one of the vehicle's panels and hands it the hits.
class DetachablePart : public dw::Behaviour, public dw::DamagePanel {
public:
    DetachablePart();
    ~DetachablePart() override;

    /// How near a contact point must be to the panel's position for the panel to take a hit, metres.
    float MaxContactMagnitude() const override { return maxContactMagnitude; }
    /// True once the panel has come off the vehicle.
    bool IsBroken() const { return broken; }
    /// The current strength, percent of an intact panel (0: destroyed); the part's damage figure.
    float Strength() const { return strength; }
    /// One hit from one contact point of `collision`, with the damage module's derived impulse.
    void OnCollision(const dw::Collision& collision, float impulse) override;
    /// Restores the panel: locked at its starting strength, or put back on a new joint if it came off.
    void OnRepair() override;

    /// First frame: finds the joint and the body, sets them up and snapshots the joint.
    void Start() override;
    /// Every frame: spins a loose panel by addTorqueAfterLoose.
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v("COM", COM);
        v("lockAtStart", lockAtStart);
        v("strength", strength);
        v("isBreakable", isBreakable);
        v("loosePoint", loosePoint);
        v("detachPoint", detachPoint);
        v("deactiveAfterSeconds", deactiveAfterSeconds);
        v("addTorqueAfterLoose", addTorqueAfterLoose);
        v("dontAffectVehiclePhysics", dontAffectVehiclePhysics);
        v("impulseFactor", impulseFactor);
        v("maxContactMagnitude", maxContactMagnitude);
    }

private:
    /// Takes the snapshot of the joint and of the panel's place into a new jointProperties.
    void GetJointProperties();
    /// Waits for the next physics step, then locks all six motions of the joint.
    dw::Routine LockJoint();
    /// Loosens or detaches the panel according to its strength.
    void CheckJoint();
    /// Waits `delay` seconds of game time, then switches the panel's object off.
    dw::Routine DisablePart(float delay);

    /// The joint on the panel's object; none until the first frame or once the panel came off.
    dw::Ref<dw::ConfigurableJoint> joint;
    /// The snapshot of the joint and of the panel's place, taken at the first frame.
    std::optional<dw::JointProperties> jointProperties;
    /// The panel's own rigid body, found at the first frame.
    dw::Ref<dw::Rigidbody> rigid;
    /// Optional marker whose position becomes the panel's centre of mass.
    dw::Ref<dw::Transform> COM;
    /// Lock the joint shortly after the first frame.
    bool lockAtStart = true;
    /// Current strength; 0 means destroyed.
    float strength = 100.0f;
    /// The strength at the first frame; a repair restores it.
    float orgStrength = 100.0f;
    /// Whether the panel can come off at all.
    bool isBreakable = true;
    /// The panel has come off.
    bool broken = false;
    /// Strength at or below which the joint is loosened.
    int32_t loosePoint = 35;
    /// Strength at or below which a breakable panel comes off.
    int32_t detachPoint = 0;
    /// Seconds between coming off and the panel's object being switched off.
    float deactiveAfterSeconds = 5.0f;
    /// Torque axis and scale applied to a loose panel.
    glm::vec3 addTorqueAfterLoose{0.0f};
    /// The joint's connected-mass scale is 0 when set (the panel does not drag the body), else 1.
    bool dontAffectVehiclePhysics = true;
    /// Strength lost per unit of collision impulse (0.1 to 5).
    float impulseFactor = 5.0f;
    /// How near a contact point must be to the panel's position for a hit, metres (1 to 3).
    float maxContactMagnitude = 1.0f;

    /// The pending switch-off of a panel that came off; a repair cancels it.
    dw::RoutineId disableRoutine = 0;
};

}  // namespace Velmora::Dentwork::Vehicles::Core
