/*
 * Stores the route handed to an agent; setting or resetting it ends the pending state, and
 * hasPath_ mirrors whether corners_ holds points.
 */
#include "engine/core/NavMeshAgent.h"

#include <utility>

#include "engine/core/Transform.h"

namespace dw {

glm::vec3 NavMeshAgent::position() const {
    return transform()->position();
}

void NavMeshAgent::SetPath(std::vector<glm::vec3> corners) {
    corners_ = std::move(corners);
    hasPath_ = !corners_.empty();
    pathPending_ = false;
}

void NavMeshAgent::ResetPath() {
    corners_.clear();
    hasPath_ = false;
    pathPending_ = false;
}

}  // namespace dw
