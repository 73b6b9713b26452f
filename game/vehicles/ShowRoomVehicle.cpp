#include "game/vehicles/ShowRoomVehicle.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Vehicles::Core {

void ShowRoomVehicle::InitSplinePath() {
    DENTWORK_PENDING("ShowRoomVehicle::InitSplinePath");
}

void ShowRoomVehicle::SetPosition(int) {
    DENTWORK_PENDING("ShowRoomVehicle::SetPosition");
}

void ShowRoomVehicle::SetAtStartPoint() {
    DENTWORK_PENDING("ShowRoomVehicle::SetAtStartPoint");
}

void ShowRoomVehicle::StartSplineMove(float) {
    DENTWORK_PENDING("ShowRoomVehicle::StartSplineMove");
}

void ShowRoomVehicle::StartSplineMove() {
    DENTWORK_PENDING("ShowRoomVehicle::StartSplineMove");
}

void ShowRoomVehicle::Start() {
    DENTWORK_PENDING("ShowRoomVehicle::Start");
}

}  // namespace Velmora::Dentwork::Vehicles::Core
