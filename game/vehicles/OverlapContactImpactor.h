#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dw {
class CarController;
}  // namespace dw

namespace Velmora::Dentwork::Vehicles::Core {

class VehicleBehaviour;

/// A small object at a wheel that presses point dents into the vehicle's meshes around itself
/// through the damage module. Dents made this way change the meshes only, never the damage figures.
/// Its operations are for scene content (animation events and the like).
class OverlapContactImpactor : public dw::Component {
public:
    OverlapContactImpactor();
    ~OverlapContactImpactor() override;

    /// A dent at the impactor's position, radius 0.01, impulse 1.
    void ApplyShockDamage();
    /// A dent at the impactor's position, radius 0.01, impulse scaled by the vehicle's shock factor.
    void ApplyShockDamage(float impulse);
    /// Dents around every collider overlapping the sphere (world centre, radius in metres), impulse 1.
    void ApplySpheredContactDamage(glm::vec3 center, float radius);
    /// Dents the meshes at the point of each collider overlapping the sphere closest to the impactor.
    void ApplySpheredContactDamage(glm::vec3 center, float radius, float impulse);

    /// At creation: finds the controller and the vehicle component on this object or above it.
    void Awake() override;

    template <class V>
    void Reflect(V&) {}

private:
    /// The nearest vehicle controller on this object or its ancestors.
    dw::Ref<dw::CarController> carController;
    /// The nearest vehicle component on this object or its ancestors.
    dw::Ref<VehicleBehaviour> vehicleBehaviour;
};

}  // namespace Velmora::Dentwork::Vehicles::Core
