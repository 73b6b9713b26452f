#pragma once

namespace Velmora::Dentwork::Vehicles::Core {

/// The stored purchase state of one catalogue vehicle, an entry of the vehicle progress file.
class VehicleMetaData {
public:
    /// Whether the vehicle is owned; a new entry is not.
    bool IsBought = false;

    template <class V>
    void Reflect(V& v) {
        v("IsBought", IsBought);
    }
};

}  // namespace Velmora::Dentwork::Vehicles::Core
