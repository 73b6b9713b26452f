/*
 * Enters three level component types in the type registry, each under a text name equal to its
 * class name without the namespace.
 */
#include "game/levels/LevelsTypes.h"

#include "engine/core/FieldOps.h"
#include "game/levels/InteractableComponent.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPatchComponent.h"

namespace Velmora::Dentwork {

void RegisterLevelsTypes() {
    dw::TypeRegistry::Register<Levels::Core::LevelPatchComponent>("LevelPatchComponent");
    dw::TypeRegistry::Register<Levels::Core::InteractableComponent>("InteractableComponent");
    dw::TypeRegistry::Register<Levels::Manager::LevelManager>("LevelManager");
}

}  // namespace Velmora::Dentwork
