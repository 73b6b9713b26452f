/*
 * Guards access to a line's points by index and keeps the shared list of enabled lines.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace dw {

LineRenderer::~LineRenderer() {
    // The list holds raw pointers, so a dying line must leave it; erasing one already removed by
    // OnDisable does nothing.
    std::erase(active_, this);
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        return glm::vec3(0.0f);
    return positions_[index];
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index >= 0 && index < positionCount())
        positions_[index] = position;
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    // World points are returned as they are; otherwise the object's transform is applied to each.
    if (useWorldSpace_)
        return positions_;
    std::vector<glm::vec3> world;
    world.reserve(positions_.size());
    for (const auto& p : positions_)
        world.push_back(transform()->TransformPoint(p));
    return world;
}

void LineRenderer::OnEnable() {
    active_.push_back(this);
}
void LineRenderer::OnDisable() {
    std::erase(active_, this);
}

}  // namespace dw
