#include "engine/render/MeshFilter.h"

namespace dw {

namespace {
// Meshes owned by a filter, so a copied filter can tell that its mesh belongs to another object.
bool IsInstanceMesh(const Mesh* mesh) {
    return mesh && mesh->name().ends_with(" (Instance)");
}
}  // namespace

MeshFilter::~MeshFilter() = default;

Mesh* MeshFilter::mesh() {
    Mesh* shared = mesh_.Get();
    if (!shared)
        return nullptr;
    if (ownsMesh())
        return shared;
    auto copy = shared->Clone();
    if (!IsInstanceMesh(copy.get()))
        copy->SetName(shared->name() + " (Instance)");
    copy->MarkDynamic();
    instance_ = std::move(copy);
    mesh_ = instance_.get();
    return instance_.get();
}

void MeshFilter::Awake() {
    // Instantiate copies the reference, not the mesh: an own mesh of the original is copied here
    // so the copy keeps its shape when the original goes, and dents stay apart.
    if (!ownsMesh() && IsInstanceMesh(mesh_.Get()))
        mesh();
}

}  // namespace dw
