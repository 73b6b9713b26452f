// Feeds any bytes to the vehicle progress merge as "Dentwork_VehicleData.dat" of four vehicles.
#include "fuzz/ProgressFileFuzz.h"
#include "game/vehicles/VehiclesMetaDataWrapper.h"

using Velmora::Dentwork::Vehicles::Core::VehicleMetaData;
using Velmora::Dentwork::Vehicles::Core::VehiclesMetaDataWrapper;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built once and reused for all inputs, as it holds only member pointers and a flag.
    static const Velmora::Dentwork::Generic::CatalogueProgressMerge<VehiclesMetaDataWrapper, VehicleMetaData>
        merge{&VehiclesMetaDataWrapper::vehicleMetaDatas, &VehicleMetaData::IsBought, true};
    // The flag is IsBought, so true means open: vehicles 0 and 3 start bought, 1 and 2 do not.
    dw::fuzz::FuzzProgressFile(data, size, "Dentwork_VehicleData.dat", merge,
                               &VehiclesMetaDataWrapper::vehicleMetaDatas, {true, false, false, true}, true);
    return 0;
}
