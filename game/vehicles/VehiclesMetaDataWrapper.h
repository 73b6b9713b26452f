#pragma once

#include <cstdint>
#include <vector>

#include "game/vehicles/VehicleMetaData.h"

namespace Velmora::Dentwork::Vehicles::Core {

/// The root record of the vehicle progress file "Dentwork_VehicleData.dat"; its field order is the
/// file's key order.
class VehiclesMetaDataWrapper {
public:
    /// An empty record (no entries), to read a file into.
    VehiclesMetaDataWrapper() = default;
    /// A new record: vehicle 0 last chosen, `maxVehicles` entries, none bought (a negative count gives none).
    explicit VehiclesMetaDataWrapper(int maxVehicles);

    /// The number of the vehicle last chosen for play.
    int32_t lastSelectedIndex = 0;
    /// Entry i belongs to catalogue vehicle i.
    std::vector<VehicleMetaData> vehicleMetaDatas;

    template <class V>
    void Reflect(V& v) {
        v("lastSelectedIndex", lastSelectedIndex);
        v("vehicleMetaDatas", vehicleMetaDatas);
    }
};

}  // namespace Velmora::Dentwork::Vehicles::Core
