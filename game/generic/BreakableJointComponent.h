#pragma once

#include "engine/core/Behaviour.h"

namespace Velmora::Dentwork::Generic {

/// Reports in the log when a joint of its prop breaks.
class BreakableJointComponent : public dw::Behaviour {
public:
    /// Logs the break force and the object's name.
    void OnJointBreak(float breakForce) override;

    template <class V>
    void Reflect(V&) {}
};

}  // namespace Velmora::Dentwork::Generic
