#pragma once

#include "engine/core/Component.h"
#include "game/levels/InteractableType.h"

namespace Velmora::Dentwork::Levels::Core {

/// Marks a trigger volume of a track segment with the kind the run monitor reacts to.
class InteractableComponent : public dw::Component {
public:
    /// The kind of this marker.
    Core::InteractableType InteractableType() const { return _interactableType; }

    template <class V>
    void Reflect(V& v) {
        v("_interactableType", _interactableType);
    }

private:
    /// The marker's kind (content).
    Core::InteractableType _interactableType = Core::InteractableType::None;
};

}  // namespace Velmora::Dentwork::Levels::Core
