/*
 * Keeps a vehicle's damage figures by walking one table that ties each part kind to its slot and
 * its figure in the owner. Collect comes first, and once: it fills the slots and wheel references
 * and scales the divisor. Refresh then copies panel strengths into the figures, has the owner
 * count crushed panels and derives the overall percentage. The ledger holds nothing but a
 * reference to the owner, so it must not outlive it, and the queries return what the last Refresh
 * stored there.
 */
#include "game/vehicles/PartDamageLedger.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/vehiclekit/CarController.h"
#include "engine/vehiclekit/WheelCollider.h"

namespace Velmora::Dentwork::Vehicles::Core {

namespace {
using T = DamageablePartType;
using P = VehicleBehaviour::VehicleDamagableParts;
using B = VehicleBehaviour;
}  // namespace

// Refresh depends on this order: the chassis frame stands third, so hood and trunk are counted
// before it is reported, and fenders, doors and bumpers after it. A null slot marks a wheel, whose
// figure is read from its component instead.
const PartDamageLedger::PartEntry PartDamageLedger::kParts[17] = {
    {T::Hood, &P::hoodComponent, &B::hoodDamage},
    {T::Trunk, &P::trunkComponent, &B::trunkDamage},
    {T::ChassisFrame, &P::chassisFrameComponent, &B::chassisFrameDamage},
    {T::Fender_FL, &P::fender_FL_Component, &B::fenderFLDamage},
    {T::Fender_FR, &P::fender_FR_Component, &B::fenderFRDamage},
    {T::Fender_RL, &P::fender_RL_Component, &B::fenderRLDamage},
    {T::Fender_RR, &P::fender_RR_Component, &B::fenderRRDamage},
    {T::Door_FL, &P::door_FL_Component, &B::doorFLDamage},
    {T::Door_FR, &P::door_FR_Component, &B::doorFRDamage},
    {T::Door_RL, &P::door_RL_Component, &B::doorRLDamage},
    {T::Door_RR, &P::door_RR_Component, &B::doorRRDamage},
    {T::Wheel_FL, nullptr, &B::wheelFLDamage},
    {T::Wheel_FR, nullptr, &B::wheelFRDamage},
    {T::Wheel_RL, nullptr, &B::wheelRLDamage},
    {T::Wheel_RR, nullptr, &B::wheelRRDamage},
    {T::FrontBumper, &P::frontBumperComponent, &B::frontBumperDamage},
    {T::RearBumper, &P::rearBumperComponent, &B::rearBumperDamage},
};

PartDamageLedger::PartDamageLedger(VehicleBehaviour& owner) : owner_(owner) {}

void PartDamageLedger::Collect(dw::GameObject& root, const dw::CarController& controller) {
    owner_.vehicleComponents.clear();
    for (VehicleComponent* component : root.GetComponentsInChildren<VehicleComponent>(true))
        owner_.vehicleComponents.emplace_back(component);
    // Scales in place, so a second Collect would multiply the divisor again. Starting from 100, 15
    // components make it 1500.
    owner_.overallTotalDamage *= static_cast<float>(owner_.vehicleComponents.size());

    // A later component of the same kind takes the slot over from an earlier one.
    for (const dw::Ref<VehicleComponent>& ref : owner_.vehicleComponents) {
        if (DamagablePart* slot = SlotOf(ref->GetDamageablePartType())) {
            slot->detachablePart = ref->GetDetachablePart();
            slot->isDamagablePartExist = true;
        }
    }

    const std::array<dw::WheelCollider*, 4> wheels = controller.wheels();
    // Paired with the controller's wheels by index, so both must run front left, front right, rear
    // left, rear right. A missing wheel leaves its reference null.
    dw::Ref<VehicleComponent>* wheelComponents[4] = {&owner_.wheel_FL_Component, &owner_.wheel_FR_Component,
                                                     &owner_.wheel_RL_Component, &owner_.wheel_RR_Component};
    for (size_t i = 0; i < wheels.size(); ++i)
        *wheelComponents[i] = wheels[i] ? wheels[i]->GetComponent<VehicleComponent>() : nullptr;
}

PartDamageLedger::DamagablePart* PartDamageLedger::SlotOf(DamageablePartType type) const {
    for (const PartEntry& part : kParts) {
        if (part.type == type)
            return part.slot ? &(owner_.vehicleDamagableParts.*part.slot) : nullptr;
    }
    return nullptr;
}

float PartDamageLedger::Figure(DamageablePartType type) const {
    for (const PartEntry& part : kParts) {
        if (part.type == type)
            return owner_.*part.figure;
    }
    return 100.0f;
}

float PartDamageLedger::OverallRatio() const {
    // Only the parts the vehicle has count: a missing part's figure stays 100, and adding it would
    // read an intact vehicle without rear doors as more than whole.
    float sum = 0.0f;
    for (const PartEntry& part : kParts) {
        // Wheels have no slot to test, so their figures always count.
        if (part.slot && !(owner_.vehicleDamagableParts.*part.slot).isDamagablePartExist)
            continue;
        sum += owner_.*part.figure;
    }
    // With a divisor of 1500 and fifteen counted parts at 100 the ratio is 1; one of them down to
    // 40 gives 1440 / 1500 = 0.96.
    return sum / owner_.overallTotalDamage;
}

bool PartDamageLedger::CountCrushed(DamagablePart& slot) {
    // The flag keeps a panel that stays at 0 from being counted again on later refreshes. A
    // strength of exactly 0 is crushed, while 0.1 is not.
    if (slot.isCompleltyDamaged || owner_.GetPartStrength(slot) > 0.0f)
        return false;
    ++owner_.currentCurshedPartsCount;
    slot.isCompleltyDamaged = true;
    return true;
}

void PartDamageLedger::Refresh() {
    for (const PartEntry& part : kParts) {
        if (!part.slot)
            continue;  // wheels come after the body parts
        DamagablePart& slot = owner_.vehicleDamagableParts.*part.slot;
        if (!slot.isDamagablePartExist)
            continue;
        // Stored before the two owner calls below, so they find this slot's current figure in the
        // owner.
        owner_.*part.figure = owner_.GetPartStrength(slot);
        owner_.CrushedPartsCounter(slot);
        // The failure starts before the later slots are read: its panel counts the parts crushed
        // up to the chassis frame.
        if (part.type == DamageablePartType::ChassisFrame)
            owner_.OnChassisFrameRefreshed(slot);
    }
    owner_.wheelFLDamage = owner_.GetWheelDamage(owner_.wheel_FL_Component.Get());
    owner_.wheelFRDamage = owner_.GetWheelDamage(owner_.wheel_FR_Component.Get());
    owner_.wheelRLDamage = owner_.GetWheelDamage(owner_.wheel_RL_Component.Get());
    owner_.wheelRRDamage = owner_.GetWheelDamage(owner_.wheel_RR_Component.Get());
    // Has to come last, as it sums the figures stored above, wheels included; a ratio of 0.96 is
    // kept as 96.
    owner_.overallDamage = OverallRatio() * 100.0f;
}

void PartDamageLedger::DestroyComponents() {
    // A reference may have gone empty since Collect, so each is checked before its object is
    // destroyed.
    for (const dw::Ref<VehicleComponent>& ref : owner_.vehicleComponents) {
        if (VehicleComponent* component = ref.Get())
            dw::Object::Destroy(component->gameObject());
    }
}

}  // namespace Velmora::Dentwork::Vehicles::Core
