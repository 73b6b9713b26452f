#include "game/hurdles/HydraulicPresserController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Velmora::Dentwork::Hurdles {

void HydraulicPresserController::StartPressers() {
    SetPresserersConfiguration(true, 0.01f, 0.0f, true);
}

// The kit's units have one speed and no lower bound, so minSpeed has nothing to set; a unit on its
// curve ignores the speed anyway.
void HydraulicPresserController::SetPresserersConfiguration(bool startForce, float maxSpeed, float,
                                                            bool isConstantSpeed) {
    for (const dw::Ref<HydraulicPresser>& presser : hydraulicPressers) {
        if (!presser) {
            dw::Debug::LogWarning("#Tegrin HydraulicPresserController on " + gameObject()->name() +
                                  ": a press is missing; skipped");
            continue;
        }
        for (const dw::Ref<dw::CrashPress>& unit : presser->crashPresses()) {
            if (!unit) {
                dw::Debug::LogWarning("#Tegrin HydraulicPresser " + presser->gameObject()->name() +
                                      ": a crash-press unit is missing; skipped");
                continue;
            }
            unit->forceMode = forceMode;
            unit->speed = maxSpeed;
            unit->useCurve = isConstantSpeed;
            unit->startForce = startForce;
        }
    }
}

}  // namespace Velmora::Dentwork::Hurdles
