/*
 * Maps the waypoints through the object's current transform into a fresh vector, keeping their
 * order and count.
 */
#include "engine/vehiclekit/DrivingLine.h"

#include "engine/core/Transform.h"

namespace dw {

std::vector<glm::vec3> DrivingLine::WorldPoints() const {
    std::vector<glm::vec3> world;
    world.reserve(points.size());
    for (const glm::vec3& p : points)
        world.push_back(transform()->TransformPoint(p));
    return world;
}

}  // namespace dw
