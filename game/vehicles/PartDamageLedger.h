#pragma once

#include "game/vehicles/VehicleBehaviour.h"

namespace dw {
class CarController;
class GameObject;
}  // namespace dw

namespace Velmora::Dentwork::Vehicles::Core {

/// The damage bookkeeping of a player vehicle: fills its owner's thirteen body-part slots and four
/// wheels from the part components, and keeps the owner's seventeen part figures, overall figure
/// and divisor current. Reports go out through the owner (cash pops, the chassis frame's state).
class PartDamageLedger {
public:
    using DamagablePart = VehicleBehaviour::DamagablePart;

    /// A ledger over `owner`'s fields.
    explicit PartDamageLedger(VehicleBehaviour& owner);
    PartDamageLedger(const PartDamageLedger&) = delete;
    PartDamageLedger& operator=(const PartDamageLedger&) = delete;

    /// Gathers the part components under `root` into the slots and `controller`'s wheels, and
    /// scales the divisor of the overall figure by their number.
    void Collect(dw::GameObject& root, const dw::CarController& controller);
    /// The slot of a body-part kind, or null for the wheels and None.
    DamagablePart* SlotOf(DamageablePartType type) const;
    /// The figure of a part kind as of the last refresh, percent (100 for None).
    float Figure(DamageablePartType type) const;
    /// The sum of the figures of the parts the vehicle has, over the divisor (1 when intact).
    float OverallRatio() const;
    /// Marks the slot crushed once its panel's strength has reached 0; true only the first time.
    bool CountCrushed(DamagablePart& slot);
    /// Reads every existing slot's figure in slot order and counts it through the owner's
    /// CrushedPartsCounter, reports the chassis frame right after its slot, then reads the wheels
    /// and the overall figure.
    void Refresh();
    /// Destroys the objects of every part component, including panels that came off the vehicle.
    void DestroyComponents();

private:
    /// One part kind with its slot (none for wheels) and its figure, in kind order.
    struct PartEntry {
        DamageablePartType type;
        DamagablePart VehicleBehaviour::VehicleDamagableParts::*slot;  // null for the wheels
        float VehicleBehaviour::*figure;
    };
    /// The seventeen part kinds in kind order; the body parts among them come in slot order.
    static const PartEntry kParts[17];

    VehicleBehaviour& owner_;
};

}  // namespace Velmora::Dentwork::Vehicles::Core
