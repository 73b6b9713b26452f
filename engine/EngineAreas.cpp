/*
 * Calls the registration function of each engine area in turn, behind a flag that lets the
 * sequence run once per process.
 */
#include "engine/EngineAreas.h"

#include "engine/ads/AdsTypes.h"
#include "engine/analytics/AnalyticsTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/vehiclekit/VehicleKitTypes.h"
#include "engine/widgets/WidgetTypes.h"

namespace dw {

void RegisterEngineAreas() {
    static bool done = false;
    if (done)
        return;
    // Set before the calls, so a nested call from one of them would return instead of starting the
    // sequence again.
    done = true;
    RegisterCoreTypes();
    RegisterRender();
    RegisterInput();
    RegisterAudio();
    RegisterPhysics();
    RegisterTween();
    RegisterUi();
    RegisterWidgets();
    RegisterVehicleKit();
    RegisterAds();
    RegisterAnalytics();
}

}  // namespace dw
