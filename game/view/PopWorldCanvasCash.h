#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Velmora::Dentwork::View {

/// The flying cash symbol of the gameplay view: a copy springs out of a crushed part's place on
/// the screen, flies into the cash box and removes itself a while after landing.
class PopWorldCanvasCash : public dw::Behaviour {
public:
    /// Removes the symbol's own object `destroyDelayTime` seconds from now.
    void DestroyCanvasObject();

    template <class V>
    void Reflect(V& v) {
        v("destroyDelayTime", destroyDelayTime);
    }

private:
    dw::Routine DestroyAfterDelay();

    float destroyDelayTime = 2.0f;  // content: seconds between landing and removal
};

}  // namespace Velmora::Dentwork::View
