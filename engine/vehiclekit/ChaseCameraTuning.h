#pragma once

#include "engine/core/Component.h"

namespace dw {

/// How the chase camera frames one vehicle, set on the vehicle's root in its template: the
/// ChaseCamera takes these values when it is given the vehicle as its target (a vehicle without
/// them gets the camera's own values).
class ChaseCameraTuning : public Component {
public:
    /// Distance behind the vehicle, metres.
    float distance = 7.5f;
    /// Height above the vehicle, metres.
    float height = 3.2f;
    /// Seconds of the vehicle's motion the camera looks ahead.
    float lookAhead = 0.35f;
    /// Height of the point looked at above the vehicle, metres.
    float lookHeight = 1.0f;
    /// Metres ahead of the vehicle, along its heading, that the camera looks at.
    float lookForward = 6.0f;

    template <class V>
    void Reflect(V& v) {
        v("distance", distance);
        v("height", height);
        v("lookAhead", lookAhead);
        v("lookHeight", lookHeight);
        v("lookForward", lookForward);
    }
};

}  // namespace dw
