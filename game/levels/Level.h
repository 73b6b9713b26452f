#pragma once

#include "engine/core/DeferredRef.h"
#include "game/levels/LevelPatchComponent.h"
#include "game/levels/LevelProperty.h"

namespace Velmora::Dentwork::Levels::Core {

/// One entry of the level catalogue: the track segment template and its description.
class Level {
public:
    /// The share of damage, in percent, that the level's segment asks of the vehicle.
    float GetRequiredDamagePercentage() const;

    /// The track segment template (the component on the template's root), loaded when a run or
    /// the level's required damage first needs it.
    dw::DeferredRef<LevelPatchComponent> levelPatchComponent;
    /// The level's description.
    LevelProperty levelProperty;

    template <class V>
    void Reflect(V& v) {
        v("levelPatchComponent", levelPatchComponent);
        v("levelProperty", levelProperty);
    }
};

}  // namespace Velmora::Dentwork::Levels::Core
