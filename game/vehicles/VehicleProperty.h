#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/vehicles/VehicleConfiguration.h"

namespace Velmora::Dentwork::Vehicles::Core {

/// The description of a catalogue vehicle: name, price, statistics and purchase state.
class VehicleProperty {
public:
    /// The vehicle's name, shown in the vehicle view and sent with the vehicle-selected event.
    std::string name;
    /// The price in cash.
    int32_t price = 0;
    /// The display statistics.
    dw::Ref<VehicleConfiguration> configuration;
    /// Whether the player owns the vehicle; the progress file overwrites the catalogue's value at start-up.
    bool IsBought = false;

    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("price", price);
        v("configuration", configuration);
        v("IsBought", IsBought);
    }
};

}  // namespace Velmora::Dentwork::Vehicles::Core
