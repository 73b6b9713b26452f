/*
 * Makes the kit's components known to TypeRegistry under fixed string names, then offers three
 * layer slots the names held in KitSettings. A slot or name the game already uses is left as it
 * is. VehicleRaycaster looks its layer up by name once, when built, and keeps the number, so
 * registration has to run before that.
 */
#include "engine/vehiclekit/VehicleKitTypes.h"

#include <utility>

#include "engine/core/FieldOps.h"
#include "engine/core/LayerMask.h"
#include "engine/vehiclekit/CarController.h"
#include "engine/vehiclekit/ChaseCamera.h"
#include "engine/vehiclekit/ChaseCameraTuning.h"
#include "engine/vehiclekit/CrashEffects.h"
#include "engine/vehiclekit/CrashSounds.h"
#include "engine/vehiclekit/CrashPress.h"
#include "engine/vehiclekit/DamageModule.h"
#include "engine/vehiclekit/DrivingButton.h"
#include "engine/vehiclekit/DrivingLine.h"
#include "engine/vehiclekit/EngineSound.h"
#include "engine/vehiclekit/KitSettings.h"
#include "engine/vehiclekit/LoggingPanel.h"
#include "engine/vehiclekit/MobileDrivingButtons.h"
#include "engine/vehiclekit/ReplayRecorder.h"
#include "engine/vehiclekit/WheelCollider.h"

namespace dw {

namespace {

// Preferred slots only: the game may hold the same names elsewhere, so get the number from
// LayerMask::NameToLayer rather than from these.
constexpr int kVehicleLayer = 8;
constexpr int kPanelLayer = 9;
constexpr int kWreckLayer = 10;

}  // namespace

void RegisterVehicleKit() {
    TypeRegistry::Register<CarController>("CarController");
    TypeRegistry::Register<WheelCollider>("WheelCollider");
    TypeRegistry::Register<DamageModule>("DamageModule");
    TypeRegistry::Register<ChaseCamera>("ChaseCamera");
    TypeRegistry::Register<ChaseCameraTuning>("ChaseCameraTuning");
    TypeRegistry::Register<CrashEffects>("CrashEffects");
    TypeRegistry::Register<CrashSounds>("CrashSounds");
    TypeRegistry::Register<EngineSound>("EngineSound");
    TypeRegistry::Register<ReplayRecorder>("ReplayRecorder");
    TypeRegistry::Register<CrashPress>("CrashPress");
    TypeRegistry::Register<MobileDrivingButtons>("MobileDrivingButtons");
    TypeRegistry::Register<DrivingButton>("DrivingButton");
    TypeRegistry::Register<DrivingLine>("DrivingLine");
    TypeRegistry::Register<LoggingPanel>("LoggingPanel");
    // The kit's three layers, unless the game has named those slots already.
    const KitSettings& settings = KitSettings::Instance();
    for (const auto& [layer, name] : {std::pair{kVehicleLayer, &settings.vehicleLayerName},
                                      std::pair{kPanelLayer, &settings.panelLayerName},
                                      std::pair{kWreckLayer, &settings.wreckLayerName}}) {
        // Both tests matter: the first keeps a name the game gave this slot, the second stops one
        // name from landing on two slots. If the wreck name already sits on slot 12, slot 10 is
        // left alone and lookups go on giving 12.
        if (LayerMask::LayerToName(layer).empty() && LayerMask::NameToLayer(*name) < 0)
            LayerMask::SetLayerName(layer, *name);
    }
}

}  // namespace dw
