#pragma once

#include "engine/core/DeferredRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/vehicles/VehicleProperty.h"

namespace Velmora::Dentwork::Vehicles::Core {

/// One entry of the vehicle catalogue: showroom model, drivable template, description and picture.
class Vehicle {
public:
    /// The showroom model template; it carries a ShowRoomVehicle.
    dw::Ref<dw::GameObject> modelObject;
    /// The drivable template placed at the start of the track for each run, loaded when a run
    /// first needs it.
    dw::DeferredRef<dw::GameObject> configuredObject;
    /// The description.
    VehicleProperty vehicleProperty;
    /// The vehicle's picture in the vehicle list.
    dw::Ref<dw::Sprite> renderGraphics;

    template <class V>
    void Reflect(V& v) {
        v("modelObject", modelObject);
        v("configuredObject", configuredObject);
        v("vehicleProperty", vehicleProperty);
        v("renderGraphics", renderGraphics);
    }
};

}  // namespace Velmora::Dentwork::Vehicles::Core
