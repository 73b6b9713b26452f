#include "game/hurdles/HydraulicPresserController.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Hurdles {

void HydraulicPresserController::StartPressers() {
    DENTWORK_PENDING("HydraulicPresserController::StartPressers");
}

void HydraulicPresserController::SetPresserersConfiguration(bool, float, float, bool) {
    DENTWORK_PENDING("HydraulicPresserController::SetPresserersConfiguration");
}

}  // namespace Velmora::Dentwork::Hurdles
