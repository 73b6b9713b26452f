#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/vehiclekit/CrashPress.h"

namespace Velmora::Dentwork::Hurdles {

/// One hydraulic press: the group of the vehicle kit's crash-press units that press together.
class HydraulicPresser : public dw::Behaviour {
public:
    /// The units of this press (content).
    const std::vector<dw::Ref<dw::CrashPress>>& crashPresses() const { return _crashPresses; }

    template <class V>
    void Reflect(V& v) {
        v("_crashPresses", _crashPresses);
    }

private:
    /// The units of this press (content).
    std::vector<dw::Ref<dw::CrashPress>> _crashPresses;
};

}  // namespace Velmora::Dentwork::Hurdles
