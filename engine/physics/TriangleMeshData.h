#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace dw {

/// Triangles for a MeshCollider, in the mesh's local coordinates: three indices per triangle.
struct TriangleMeshData {
    /// Vertex positions.
    std::vector<glm::vec3> vertices;
    /// Vertex indices, three per triangle.
    std::vector<uint32_t> indices;

    /// Empty when the data can make a collision mesh, else what is wrong with it.
    std::string Problem() const;
};

}  // namespace dw
