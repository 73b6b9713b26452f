#include "game/view/VehicleIconSplineTrack.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::View {

void VehicleIconSplineTrack::Refresh() {
    DENTWORK_PENDING("VehicleIconSplineTrack::Refresh");
}

void VehicleIconSplineTrack::MoveSplineCar(float /*filledValue*/) {
    DENTWORK_PENDING("VehicleIconSplineTrack::MoveSplineCar");
}

void VehicleIconSplineTrack::OnEnable() {
    DENTWORK_PENDING("VehicleIconSplineTrack::OnEnable");
}

void VehicleIconSplineTrack::Start() {
    DENTWORK_PENDING("VehicleIconSplineTrack::Start");
}

}  // namespace Velmora::Dentwork::View
