/*
 * Turns the catalogue, the saved progress and the placed showroom models into one selection that
 * the menus can browse and play can read. Start-up records the path points, merges the progress
 * into the catalogue, places the models and then restores the saved choice. The catalogue, the
 * progress entries and the model list share one numbering, so a single index addresses all three.
 * Browsing moves selectedIndex and selectedVehicle together and restarts the drive-in, while
 * lastSelected changes only when a choice is recorded and saved.
 */
#include "game/vehicles/VehicleManager.h"

#include <functional>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/render/LineRenderer.h"
#include "game/generic/CatalogueProgressMerge.h"

namespace Velmora::Dentwork::Vehicles::Manager {

namespace {

// The vehicle progress file mirrors one IsBought flag per catalogue vehicle.
const Generic::CatalogueProgressMerge<Core::VehiclesMetaDataWrapper, Core::VehicleMetaData> kProgress{
    &Core::VehiclesMetaDataWrapper::vehicleMetaDatas, &Core::VehicleMetaData::IsBought, true};

}  // namespace

// The path positions are recorded first, so GetShowroomSplinePoints already returns them when Init
// places the models and calls InitSplinePath on each.
void VehicleManager::InternalInit() {
    InitShowRoom();
    Init();
}

// An unset point is recorded as the world origin instead of being skipped, so the positions keep
// the count and order of the content's points.
void VehicleManager::InitShowRoom() {
    splinePathPositions.clear();
    splinePathPositions.reserve(showRoomPathPoints.size());
    for (const dw::Ref<dw::Transform>& point : showRoomPathPoints)
        splinePathPositions.push_back(point ? point->position() : glm::vec3(0.0f));
}

void VehicleManager::Init() {
    // Counted before LoadData, which passes this number to the merge.
    maxVehiclesCount = static_cast<int32_t>(vehicles.size());
    LoadData();
    InitShowRoomVehicles();
    selectedIndex = vehiclesMetaDataWrapper.lastSelectedIndex;
    lastSelected = vehiclesMetaDataWrapper.lastSelectedIndex;
    // This points into the vector itself, so adding or removing catalogue entries later could
    // leave it dangling.
    selectedVehicle = vehicles.empty() ? nullptr : &vehicles[static_cast<size_t>(selectedIndex)];
}

void VehicleManager::LoadData() {
    isVehicleSavedFileExsist = kProgress.Load(fileName, vehiclesMetaDataWrapper, maxVehiclesCount,
                                              std::bind_front(&VehicleManager::BoughtFlag, this));
}

void VehicleManager::SaveData() {
    kProgress.Save(fileName, vehiclesMetaDataWrapper, maxVehiclesCount,
                   std::bind_front(&VehicleManager::BoughtFlag, this), &isVehicleSavedFileExsist);
}

// Returned by reference so that the merge works on the catalogue's own flag: loading can write it
// and saving can read it through the same function.
bool& VehicleManager::BoughtFlag(int index) {
    return vehicles[static_cast<size_t>(index)].vehicleProperty.IsBought;
}

void VehicleManager::InitShowRoomVehicles() {
    showRoomVehicles.clear();
    for (size_t i = 0; i < vehicles.size(); ++i) {
        dw::GameObject* model = vehicles[i].modelObject.Get();
        dw::GameObject* copy = model ? dw::Instantiate(model, showRoomVehicleHolder.Get()) : nullptr;
        Core::ShowRoomVehicle* showRoomVehicle =
            copy ? copy->GetComponentInChildren<Core::ShowRoomVehicle>(true) : nullptr;
        if (!showRoomVehicle) {
            // Keep the slot, so that model numbers stay catalogue numbers.
            dw::Debug::LogError("#Tegrin vehicle " + std::to_string(i) + " (" +
                                vehicles[i].vehicleProperty.name +
                                ") has no showroom model with a ShowRoomVehicle");
            // With three vehicles where number 1 lacks a model, the list holds model 0, an empty
            // slot and model 2, so GetShowRoomVehicle(2) still matches vehicle 2.
            showRoomVehicles.emplace_back();
            continue;
        }
        showRoomVehicle->InitSplinePath();
        showRoomVehicles.emplace_back(showRoomVehicle);
    }
}

// The bounds check of at() throws std::out_of_range for a bad number; a negative one becomes a
// huge size_t in the cast and is caught the same way.
Core::Vehicle* VehicleManager::GetVehicle(int index) {
    return &vehicles.at(static_cast<size_t>(index));
}

Core::VehicleProperty* VehicleManager::GetVehicleProperty(int index) {
    return &GetVehicle(index)->vehicleProperty;
}

Core::VehicleConfiguration* VehicleManager::GetVehicleConfiguration(int index) {
    return GetVehicleProperty(index)->configuration.Get();
}

// An out-of-range number throws, whereas a vehicle without a usable model gives null, which
// DriveIn tests for.
Core::ShowRoomVehicle* VehicleManager::GetShowRoomVehicle(int index) {
    return showRoomVehicles.at(static_cast<size_t>(index)).Get();
}

Core::VehicleProperty* VehicleManager::GetSelectedVehicleProperty() {
    return selectedVehicle ? &selectedVehicle->vehicleProperty : nullptr;
}

Core::VehicleConfiguration* VehicleManager::GetSelectedVehicleConfiguration() {
    Core::VehicleProperty* property = GetSelectedVehicleProperty();
    return property ? property->configuration.Get() : nullptr;
}

std::string VehicleManager::GetSelectedVehicleName() {
    Core::VehicleProperty* property = GetSelectedVehicleProperty();
    return property ? property->name : std::string();
}

int VehicleManager::GetSelectedVehicleMaxBreakableParts() {
    Core::VehicleConfiguration* configuration = GetSelectedVehicleConfiguration();
    return configuration ? configuration->maxDamageableParts : 0;
}

bool VehicleManager::IsSelectedVehicleBought() {
    Core::VehicleProperty* property = GetSelectedVehicleProperty();
    return property && property->IsBought;
}

// Compares numbers, not records, so calling SetSelectedVehicle alone does not change the answer.
bool VehicleManager::IsLastSelectedVehicle() {
    return lastSelected == selectedIndex;
}

void VehicleManager::SetSelectedVehicle(int index) {
    selectedVehicle = GetVehicle(index);
}

// Stepping past an end lands on the opposite end, whatever the step's size. With 5 vehicles, +1
// from 4 gives 5 and so 0, -1 from 0 gives 4, and +3 from 4 also gives 0, not 2.
void VehicleManager::ChangeVehicle(int step) {
    int n = selectedIndex + step;
    selectedIndex = n;
    if (n < 0)
        selectedIndex = maxVehiclesCount - 1;
    else if (n >= maxVehiclesCount)
        selectedIndex = 0;
    // All models are reset before the drive-in starts; the reverse order would send the new model
    // back to the start as well.
    SetShowRoomVehiclesAtStart();
    SetSelectedVehicle(selectedIndex);
    DriveIn(selectedIndex);
}

void VehicleManager::ChangeToSelectedVehicle(int index) {
    selectedIndex = index;
    SetShowRoomVehiclesAtStart();
    SetSelectedVehicle(index);
    DriveIn(index);
}

void VehicleManager::SetLastSelectedVehicle(int lastSelected_) {
    lastSelected = lastSelected_;
    // The record must hold the new number before SaveData, which writes that record to the file.
    vehiclesMetaDataWrapper.lastSelectedIndex = lastSelected_;
    SaveData();
}

void VehicleManager::SetLastSelectedVehicle() {
    SetLastSelectedVehicle(selectedIndex);
}

void VehicleManager::SetShowRoomActive(bool isActive) {
    if (dw::Transform* root = showRoomHolder.Get())
        root->gameObject()->SetActive(isActive);
}

void VehicleManager::SetShowRoomVehiclesAtStart() {
    for (const dw::Ref<Core::ShowRoomVehicle>& model : showRoomVehicles) {
        if (Core::ShowRoomVehicle* vehicle = model.Get())
            vehicle->SetAtStartPoint();
    }
}

void VehicleManager::ToggleSelectedShowVehicle() {
    SetShowRoomVehiclesAtStart();
    DriveIn(selectedIndex);
}

void VehicleManager::DriveIn(int index) {
    if (Core::ShowRoomVehicle* vehicle = GetShowRoomVehicle(index))
        vehicle->StartSplineMove(kDriveInDelay);
}

void VehicleManager::OnDrawGizmos() {
    if (!drawPathGizmo)
        return;
    // The path is built once and then kept, so points recorded later do not alter the drawn line.
    if (!showRoomSplinePath.IsValid()) {
        if (splinePathPositions.empty())
            InitShowRoom();
        showRoomSplinePath = dw::SplinePath(splinePathPositions);
    }
    dw::LineRenderer* line = gameObject()->GetComponent<dw::LineRenderer>();
    if (!line)
        line = gameObject()->AddComponent<dw::LineRenderer>();
    constexpr int kSamples = 64;
    std::vector<glm::vec3> samples;
    samples.reserve(kSamples + 1);
    // 64 segments need 65 points, both ends included: i = 0 gives 0, i = 32 gives 0.5 and i = 64
    // gives 1. The cast keeps the division from being done in integers.
    for (int i = 0; i <= kSamples; ++i)
        samples.push_back(showRoomSplinePath.PointAt(static_cast<float>(i) / kSamples));
    line->SetPositions(samples);
    line->SetUseWorldSpace(true);
    line->SetColor(dw::Color{1.0f, 0.0f, 0.0f});
    line->SetWidth(0.05f);
}

}  // namespace Velmora::Dentwork::Vehicles::Manager
