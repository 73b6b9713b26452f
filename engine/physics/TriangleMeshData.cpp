/*
 * Checks a triangle list before collision use and returns the first problem as text, or an empty
 * string.
 */
#include "engine/physics/TriangleMeshData.h"

#include <glm/geometric.hpp>

namespace dw {

std::string TriangleMeshData::Problem() const {
    if (indices.empty() || vertices.empty())
        return "the mesh has no triangles";
    if (indices.size() % 3 != 0)
        return "the index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    bool anyArea = false;
    for (size_t i = 0; i < indices.size(); i += 3) {
        for (size_t k = 0; k < 3; ++k) {
            // Must come before the vertex reads below.
            if (indices[i + k] >= vertices.size())
                return "index " + std::to_string(indices[i + k]) + " is out of range";
        }
        const glm::vec3& a = vertices[indices[i]];
        glm::vec3 n = glm::cross(vertices[indices[i + 1]] - a, vertices[indices[i + 2]] - a);
        // The cross product is twice the area long; one triangle above 5e-9 square units suffices,
        // so degenerate neighbours are accepted.
        if (glm::dot(n, n) > 1e-16f)
            anyArea = true;
    }
    return anyArea ? std::string() : "every triangle has zero area";
}

}  // namespace dw
