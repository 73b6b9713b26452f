#pragma once

#include <cstdint>

#include "engine/core/DataAsset.h"

namespace Velmora::Dentwork::Vehicles::Core {

/// The display statistics of a catalogue vehicle, a data asset set in content. Driving itself comes
/// from the drivable template, not from these values.
class VehicleConfiguration : public dw::DataAsset {
public:
    /// Statistics drawn as bars in the vehicle view.
    float speed = 0.0f;
    float acceleration = 0.0f;
    float handling = 0.0f;
    /// The number of damageable parts shown for the vehicle; the base of a level's parts to crush.
    int32_t maxDamageableParts = 0;

    template <class V>
    void Reflect(V& v) {
        v("speed", speed);
        v("acceleration", acceleration);
        v("handling", handling);
        v("maxDamageableParts", maxDamageableParts);
    }
};

}  // namespace Velmora::Dentwork::Vehicles::Core
