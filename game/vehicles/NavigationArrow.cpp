/*
 * Aims the vehicle's arrow using state kept in its owner: Start sets visibility and target, and
 * Turn reads the target afresh on each call.
 */
#include "game/vehicles/NavigationArrow.h"

#include "engine/core/GameObject.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPatchComponent.h"
#include "game/vehicles/VehicleBehaviour.h"

namespace Velmora::Dentwork::Vehicles::Core {

NavigationArrow::NavigationArrow(VehicleBehaviour& owner) : owner_(owner) {}

void NavigationArrow::Start() {
    if (dw::Transform* arrow = owner_.NavigationPointerHolder.Get())
        arrow->gameObject()->SetActive(owner_.isNavigationPointer);
    // Without a level manager or a selected segment, the owner's target stays as it was.
    if (Levels::Manager::LevelManager* levels = owner_.levelManager.Get()) {
        if (Levels::Core::LevelPatchComponent* patch = levels->GetSelectedLevelPatchComponent())
            owner_.navigatePointerTarget = patch->EndPoint();
    }
}

// With the vehicle at (0,0,0), the arrow at (0,2,0) and the target at (10,0,0), the arrow looks at
// (10,2,0) and stays level.
void NavigationArrow::Turn() {
    dw::Transform* arrow = owner_.NavigationPointerHolder.Get();
    dw::Transform* target = owner_.navigatePointerTarget.Get();
    if (!arrow || !target)
        return;
    // The arrow turns along the line from the vehicle to the target, wherever the arrow itself sits.
    arrow->LookAt(arrow->position() + (target->position() - owner_.transform()->position()));
}

}  // namespace Velmora::Dentwork::Vehicles::Core
