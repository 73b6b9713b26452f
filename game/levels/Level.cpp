/*
 * Reads the required damage from the level's segment template, and logs an error and answers 0
 * when the reference yields no template.
 */
#include "game/levels/Level.h"

#include "engine/core/Debug.h"

namespace Velmora::Dentwork::Levels::Core {

float Level::GetRequiredDamagePercentage() const {
    if (const LevelPatchComponent* patch = levelPatchComponent.Get())
        return patch->DamagePercentage();
    dw::Debug::LogError("#Tegrin Level \"" + levelProperty.name +
                        "\" has no track segment template; its required damage is 0");
    return 0.0f;
}

}  // namespace Velmora::Dentwork::Levels::Core
