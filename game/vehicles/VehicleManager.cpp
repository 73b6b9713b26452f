#include "game/vehicles/VehicleManager.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Vehicles::Manager {

void VehicleManager::InternalInit() {
    DENTWORK_PENDING("VehicleManager::InternalInit");
}

void VehicleManager::InitShowRoom() {
    DENTWORK_PENDING("VehicleManager::InitShowRoom");
}

void VehicleManager::Init() {
    DENTWORK_PENDING("VehicleManager::Init");
}

void VehicleManager::LoadData() {
    DENTWORK_PENDING("VehicleManager::LoadData");
}

void VehicleManager::SaveData() {
    DENTWORK_PENDING("VehicleManager::SaveData");
}

void VehicleManager::InitShowRoomVehicles() {
    DENTWORK_PENDING("VehicleManager::InitShowRoomVehicles");
}

Core::Vehicle* VehicleManager::GetVehicle(int) {
    return DENTWORK_PENDING("VehicleManager::GetVehicle");
}

Core::VehicleProperty* VehicleManager::GetVehicleProperty(int) {
    return DENTWORK_PENDING("VehicleManager::GetVehicleProperty");
}

Core::VehicleConfiguration* VehicleManager::GetVehicleConfiguration(int) {
    return DENTWORK_PENDING("VehicleManager::GetVehicleConfiguration");
}

Core::ShowRoomVehicle* VehicleManager::GetShowRoomVehicle(int) {
    return DENTWORK_PENDING("VehicleManager::GetShowRoomVehicle");
}

Core::VehicleProperty* VehicleManager::GetSelectedVehicleProperty() {
    return DENTWORK_PENDING("VehicleManager::GetSelectedVehicleProperty");
}

Core::VehicleConfiguration* VehicleManager::GetSelectedVehicleConfiguration() {
    return DENTWORK_PENDING("VehicleManager::GetSelectedVehicleConfiguration");
}

std::string VehicleManager::GetSelectedVehicleName() {
    return DENTWORK_PENDING("VehicleManager::GetSelectedVehicleName");
}

int VehicleManager::GetSelectedVehicleMaxBreakableParts() {
    return DENTWORK_PENDING("VehicleManager::GetSelectedVehicleMaxBreakableParts");
}

bool VehicleManager::IsSelectedVehicleBought() {
    return DENTWORK_PENDING("VehicleManager::IsSelectedVehicleBought");
}

bool VehicleManager::IsLastSelectedVehicle() {
    return DENTWORK_PENDING("VehicleManager::IsLastSelectedVehicle");
}

void VehicleManager::SetSelectedVehicle(int) {
    DENTWORK_PENDING("VehicleManager::SetSelectedVehicle");
}

void VehicleManager::ChangeVehicle(int) {
    DENTWORK_PENDING("VehicleManager::ChangeVehicle");
}

void VehicleManager::ChangeToSelectedVehicle(int) {
    DENTWORK_PENDING("VehicleManager::ChangeToSelectedVehicle");
}

void VehicleManager::SetLastSelectedVehicle(int) {
    DENTWORK_PENDING("VehicleManager::SetLastSelectedVehicle");
}

void VehicleManager::SetLastSelectedVehicle() {
    DENTWORK_PENDING("VehicleManager::SetLastSelectedVehicle");
}

void VehicleManager::SetShowRoomActive(bool) {
    DENTWORK_PENDING("VehicleManager::SetShowRoomActive");
}

void VehicleManager::SetShowRoomVehiclesAtStart() {
    DENTWORK_PENDING("VehicleManager::SetShowRoomVehiclesAtStart");
}

void VehicleManager::ToggleSelectedShowVehicle() {
    DENTWORK_PENDING("VehicleManager::ToggleSelectedShowVehicle");
}

void VehicleManager::OnDrawGizmos() {
    DENTWORK_PENDING("VehicleManager::OnDrawGizmos");
}

}  // namespace Velmora::Dentwork::Vehicles::Manager
