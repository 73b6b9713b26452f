#include "engine/vehiclekit/LoggingPanel.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace dw {

void LoggingPanel::OnCollision(const Collision&, float impulse) {
    ++hits;
    impulseTaken += impulse;
    Debug::Log("Panel " + gameObject()->name() + " hit, impulse " + std::to_string(impulse));
}

void LoggingPanel::OnRepair() {
    ++repairs;
    Debug::Log("Panel " + gameObject()->name() + " repaired");
}

}  // namespace dw
