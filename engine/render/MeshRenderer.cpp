/*
 * Tracks enabled renderers in one shared list, makes a renderer's own material on demand and
 * derives its world-space box from the filter's mesh.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace dw {

MeshRenderer::~MeshRenderer() {
    std::erase(active_, this);
}

Material* MeshRenderer::material() {
    if (instance_ && material_.Get() == instance_.get())
        return instance_.get();
    // Also reached when another material was set after an earlier copy; that copy is destroyed
    // once the new one replaces it.
    Material* shared = material_.Get() ? material_.Get() : Material::Default();
    instance_ = shared->Clone();
    material_ = instance_.get();
    return instance_.get();
}

Bounds MeshRenderer::bounds() const {
    auto* filter = GetComponent<MeshFilter>();
    Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh)
        return {transform()->position(), glm::vec3(0.0f)};
    const Bounds& local = mesh->bounds();
    glm::mat4 m = transform()->localToWorldMatrix();
    glm::vec3 center = glm::vec3(m * glm::vec4(local.center, 1.0f));
    glm::mat3 a = glm::mat3(m);
    glm::vec3 extents(0.0f);
    // Absolute values keep a turned box from shrinking: at 90 degrees about z, extents (2, 1, 1)
    // become (1, 2, 1).
    for (int axis = 0; axis < 3; ++axis)
        extents += glm::abs(a[axis]) * local.extents[axis];
    return {center, extents};
}

void MeshRenderer::OnEnable() {
    active_.push_back(this);
}

void MeshRenderer::OnDisable() {
    std::erase(active_, this);
}

}  // namespace dw
