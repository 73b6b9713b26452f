#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/hurdles/HydraulicPresser.h"

namespace Velmora::Dentwork::Hurdles {

/// Sits on a press zone's trigger marker and configures and starts every unit of its presses when
/// the vehicle enters the zone; nothing stops them again.
class HydraulicPresserController : public dw::Behaviour {
public:
    /// Sets every unit of every press to this controller's force mode, curve motion, and pressing.
    void StartPressers();

    template <class V>
    void Reflect(V& v) {
        v("hydraulicPressers", hydraulicPressers);
        v("forceMode", forceMode);
        v.Method("StartPressers", &HydraulicPresserController::StartPressers);
    }

private:
    /// The configuration step StartPressers runs with (true, 0.01, 0, true).
    void SetPresserersConfiguration(bool startForce, float maxSpeed, float minSpeed, bool isConstantSpeed);

    /// The presses driven by this zone, in order (content).
    std::vector<dw::Ref<HydraulicPresser>> hydraulicPressers;
    /// How the units apply their force (content).
    dw::ForceMode forceMode = dw::ForceMode::VelocityChange;
};

}  // namespace Velmora::Dentwork::Hurdles
