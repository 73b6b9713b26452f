#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/vehicles/DamageablePartType.h"

namespace Velmora::Dentwork::Vehicles::Core {

class DetachablePart;

/// Marks an object of the vehicle's tree as one damageable part and names its kind. Body parts
/// carry a DetachablePart next to it; wheels sit on the objects of the wheel colliders.
class VehicleComponent : public dw::Component {
public:
    VehicleComponent();
    ~VehicleComponent() override;

    /// The part's panel on the same object, or null (wheels, kind None).
    DetachablePart* GetDetachablePart() const;
    /// The part's kind.
    DamageablePartType GetDamageablePartType() const { return damageablePartType; }
    /// The member name of the part's kind ("Door_FL"), set at creation.
    const std::string& GetDamagePartName() const { return damagePartName; }
    /// Whether the part's object is active in the hierarchy; for a wheel, whether it is still attached.
    bool IsActive() const;

    /// At creation: names the part and finds its panel.
    void Awake() override;

    template <class V>
    void Reflect(V& v) {
        v("damageablePartType", damageablePartType);
    }

private:
    /// The part's kind (content of the vehicle template).
    DamageablePartType damageablePartType = DamageablePartType::None;
    /// The member name of damageablePartType, set at creation.
    std::string damagePartName;
    /// The panel on the same object, found at creation; none for kind None or without a panel.
    dw::Ref<DetachablePart> detachablePart;
};

}  // namespace Velmora::Dentwork::Vehicles::Core
