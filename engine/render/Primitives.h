#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/EnumTraits.h"
#include "engine/core/Event.h"
#include "engine/render/Mesh.h"

namespace dw {

class GameObject;

/// The built-in shapes.
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

/// Meshes of the built-in shapes and a subdivided box for deformable panels. Sizes: cube 1 m,
/// sphere 1 m across, cylinder and capsule 1 m across and 2 m tall (along y), plane 10 × 10 m
/// facing up, quad 1 × 1 m facing −z. All are centred on their origin.
class Primitives {
public:
    /// A new mesh of `type`.
    static std::unique_ptr<Mesh> CreateMesh(PrimitiveType type);
    /// The shared, cached mesh of `type` (do not dent it: use MeshFilter::mesh()).
    static Mesh* SharedMesh(PrimitiveType type);
    /// A box of `size` whose faces are grids of `segments` cells per axis (at least 1), so dents
    /// have vertices to move. Faces do not share vertices, keeping edges hard.
    static std::unique_ptr<Mesh> SubdividedBox(const glm::vec3& size, const glm::ivec3& segments);
    /// A box of `size` with edges and corners rounded to `radius` (at most half the smallest side),
    /// built from face grids of `segments` cells per axis that share their edge vertices, so the
    /// surface shades smoothly and dents across an edge stay joined. `taper` (0..0.9) narrows
    /// the top towards its centre by that fraction, as a car's cabin narrows to its roof.
    static std::unique_ptr<Mesh> RoundedBox(const glm::vec3& size, const glm::ivec3& segments, float radius,
                                            float taper = 0.0f);
    /// An object with a MeshFilter of the shape and a MeshRenderer with the default material, at
    /// the root of the active scene. PrimitiveCreated() is raised so physics can add a collider.
    static GameObject* CreatePrimitive(PrimitiveType type);
    /// Raised for every object CreatePrimitive makes.
    static Event<GameObject*, PrimitiveType>& PrimitiveCreated();
};

}  // namespace dw

DW_ENUM_NAMES(dw::PrimitiveType, {dw::PrimitiveType::Sphere, "Sphere"},
              {dw::PrimitiveType::Capsule, "Capsule"}, {dw::PrimitiveType::Cylinder, "Cylinder"},
              {dw::PrimitiveType::Cube, "Cube"}, {dw::PrimitiveType::Plane, "Plane"},
              {dw::PrimitiveType::Quad, "Quad"});
