#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace dw {

/// A drivable line through a track: waypoints from the start to the finish, in the local space of
/// this component's object, that a car can follow without meeting a fixed obstacle. Level content
/// sets it; automation steers along it and tests check it is clear.
class DrivingLine : public Component {
public:
    /// The waypoints in order, local to this object, metres; the last one lies on the finish.
    std::vector<glm::vec3> points;

    /// The waypoints in world space.
    std::vector<glm::vec3> WorldPoints() const;

    template <class V>
    void Reflect(V& v) {
        v("points", points);
    }
};

}  // namespace dw
