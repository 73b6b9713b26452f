#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace dw {

/// An agent that follows a path of straight legs between corner points. The engine computes no
/// paths of its own: whoever plans the route hands the agent its corners (world space, from the
/// agent's position to the destination) and says while a path is still being computed.
class NavMeshAgent : public Behaviour {
public:
    /// The corner points of the current path, first to last; empty without a path.
    const std::vector<glm::vec3>& pathCorners() const { return corners_; }
    /// True while the agent has a usable path.
    bool hasPath() const { return hasPath_; }
    /// True while a path has been asked for and is not computed yet.
    bool pathPending() const { return pathPending_; }
    /// The agent's position in world space.
    glm::vec3 position() const;

    /// Takes `corners` as the current path (no path when empty); the path is no longer pending.
    void SetPath(std::vector<glm::vec3> corners);
    /// Marks a path as being computed, or as no longer being computed.
    void SetPathPending(bool pending) { pathPending_ = pending; }
    /// Drops the current path.
    void ResetPath();

    template <class V>
    void Reflect(V&) {}

private:
    std::vector<glm::vec3> corners_;
    bool hasPath_ = false;
    bool pathPending_ = false;
};

}  // namespace dw
