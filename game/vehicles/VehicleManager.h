#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/SplinePath.h"
#include "game/generic/Singleton.h"
#include "game/vehicles/ShowRoomVehicle.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleConfiguration.h"
#include "game/vehicles/VehicleProperty.h"
#include "game/vehicles/VehiclesMetaDataWrapper.h"

namespace Velmora::Dentwork::Vehicles::Manager {

/// Owns the vehicle catalogue and the vehicle progress file "Dentwork_VehicleData.dat", the current
/// vehicle selection and the showroom, where one display model per catalogue vehicle is placed at
/// start-up and the selected one drives in along the showroom path. Vehicle numbers are catalogue
/// positions and must lie in 0 .. GetMaxVehiclesCount()-1. Returned records point into the catalogue,
/// which lives as long as the manager.
class VehicleManager : public Generic::Singleton<VehicleManager> {
public:
    /// Seconds a showroom model takes to drive along the showroom path.
    float splineFollowTime() const { return _splineFollowTime; }
    /// The parent of the placed showroom models.
    dw::Transform* ShowRoomVehicleHolder() const { return showRoomVehicleHolder.Get(); }

    /// Records the world positions of the showroom path points.
    void InitShowRoom();
    /// Counts the catalogue, reads or builds the progress, places the showroom models and restores
    /// the selection.
    void Init();
    /// Reads the progress file into a fresh record and merges it with the catalogue.
    void LoadData();
    /// Copies the catalogue's purchase states into the record, writes the file and reads it back.
    void SaveData();
    /// Places one showroom model per catalogue vehicle under the holder, in catalogue order.
    void InitShowRoomVehicles();

    /// The catalogue itself.
    std::vector<Core::Vehicle>* GetVehicles() { return &vehicles; }
    /// Catalogue entry `index`.
    Core::Vehicle* GetVehicle(int index);
    /// The description of vehicle `index`.
    Core::VehicleProperty* GetVehicleProperty(int index);
    /// The statistics of vehicle `index`.
    Core::VehicleConfiguration* GetVehicleConfiguration(int index);
    /// Showroom model `index`.
    Core::ShowRoomVehicle* GetShowRoomVehicle(int index);
    /// The number of catalogue entries, counted at initialisation.
    int GetMaxVehiclesCount() const { return maxVehiclesCount; }
    /// The top of the speed statistic's scale.
    float GetMaxVehiclesSpeed() const { return maxVehiclesSpeed; }
    /// The number of the vehicle shown.
    int GetSelectedVehicleIndex() const { return selectedIndex; }
    /// The number of the vehicle last chosen for play.
    int GetLastSelectedVehicleIndex() const { return lastSelected; }
    /// The world positions of the showroom path points, recorded at initialisation.
    std::vector<glm::vec3> GetShowroomSplinePoints() const { return splinePathPositions; }

    /// The vehicle shown (a catalogue entry), or null before initialisation.
    Core::Vehicle* GetSelectedVehicle() const { return selectedVehicle; }
    /// The description of the vehicle shown.
    Core::VehicleProperty* GetSelectedVehicleProperty();
    /// The statistics of the vehicle shown.
    Core::VehicleConfiguration* GetSelectedVehicleConfiguration();
    /// The name of the vehicle shown.
    std::string GetSelectedVehicleName();
    /// The number of damageable parts of the vehicle shown.
    int GetSelectedVehicleMaxBreakableParts();
    /// True when the player owns the vehicle shown.
    bool IsSelectedVehicleBought();
    /// True when the vehicle shown is the one last chosen for play.
    bool IsLastSelectedVehicle();

    /// Shows catalogue entry `index` without changing the selected number.
    void SetSelectedVehicle(int index);
    /// Shows `vehicle` (a catalogue entry) without changing the selected number.
    void SetSelectedVehicle(Core::Vehicle* vehicle) { selectedVehicle = vehicle; }
    /// Browses by `step` entries, wrapping around at both ends, and drives the new model in.
    void ChangeVehicle(int step);
    /// Jumps to vehicle `index` and drives its model in.
    void ChangeToSelectedVehicle(int index);
    /// Records `lastSelected` as the vehicle chosen for play and saves the progress.
    void SetLastSelectedVehicle(int lastSelected);
    /// Records the vehicle shown as the vehicle chosen for play and saves the progress.
    void SetLastSelectedVehicle();

    /// Shows or hides the whole showroom.
    void SetShowRoomActive(bool isActive);
    /// Hides every showroom model at the first path point.
    void SetShowRoomVehiclesAtStart();
    /// Hides every model, then drives in the selected one.
    void ToggleSelectedShowVehicle();

    /// Editing tools only: when drawPathGizmo is set, draws the showroom path in red with a line on
    /// the manager's object (the path is built from the recorded points the first time).
    void OnDrawGizmos();

    /// Seconds a model waits at the first path point before it drives in.
    static constexpr float kDriveInDelay = 0.5f;

    template <class V>
    void Reflect(V& v) {
        Singleton<VehicleManager>::Reflect(v);
        v("maxVehiclesSpeed", maxVehiclesSpeed);
        v("vehicles", vehicles);
        v("_splineFollowTime", _splineFollowTime);
        v("showRoomVehicleHolder", showRoomVehicleHolder);
        v("showRoomHolder", showRoomHolder);
        v("showRoomPathPoints", showRoomPathPoints);
        v("drawPathGizmo", drawPathGizmo);
    }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    /// Drive-in of showroom model `index`: shown at the first path point, it drives after kDriveInDelay.
    void DriveIn(int index);
    /// The live purchase flag of catalogue vehicle `index`, which the progress file mirrors.
    bool& BoughtFlag(int index);

    /// The top of the speed statistic's scale (content).
    float maxVehiclesSpeed = 300.0f;
    /// The catalogue; a vehicle's number is its position (content).
    std::vector<Core::Vehicle> vehicles;
    /// Seconds of a showroom drive-in (content).
    float _splineFollowTime = 2.25f;
    /// The parent of the placed showroom models (content).
    dw::Ref<dw::Transform> showRoomVehicleHolder;
    /// The root object of the whole showroom (content).
    dw::Ref<dw::Transform> showRoomHolder;
    /// The control points of the showroom path, in driving order (content).
    std::vector<dw::Ref<dw::Transform>> showRoomPathPoints;
    /// World positions of the control points, recorded at initialisation.
    std::vector<glm::vec3> splinePathPositions;
    /// Whether the last read of the progress file found a file.
    bool isVehicleSavedFileExsist = false;
    /// The progress file's name.
    std::string fileName = "Dentwork_VehicleData.dat";
    /// The progress record, replaced at every read.
    Core::VehiclesMetaDataWrapper vehiclesMetaDataWrapper;
    /// The placed showroom models, one per catalogue vehicle, in catalogue order.
    std::vector<dw::Ref<Core::ShowRoomVehicle>> showRoomVehicles;
    /// The vehicle shown and, once chosen, driven: a catalogue entry, or null before initialisation.
    Core::Vehicle* selectedVehicle = nullptr;
    /// The number of the vehicle shown.
    int32_t selectedIndex = 0;
    /// The number of catalogue entries, counted at initialisation.
    int32_t maxVehiclesCount = 0;
    /// The number of the vehicle last chosen for play.
    int32_t lastSelected = 0;
    /// Draw the showroom path in the editing tools (content).
    bool drawPathGizmo = false;
    /// The path drawn by the editing tools; play does not use it.
    dw::SplinePath showRoomSplinePath;
};

}  // namespace Velmora::Dentwork::Vehicles::Manager
