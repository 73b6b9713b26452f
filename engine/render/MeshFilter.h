#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace dw {

/// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    ~MeshFilter() override;

    /// The mesh as set by content, possibly shared with other objects.
    Mesh* sharedMesh() const { return mesh_.Get(); }
    /// Sets the shared mesh.
    void SetSharedMesh(Mesh* mesh) { mesh_ = mesh; }
    /// This object's own copy of the mesh, made on first use from the shared one; editing it
    /// (denting) changes only this object. Null when there is no mesh.
    Mesh* mesh();
    /// True when this filter owns the mesh it draws.
    bool ownsMesh() const { return instance_ && mesh_.Get() == instance_.get(); }

    /// A copied object must not keep pointing at the original's own mesh: it gets its own copy.
    void Awake() override;

    template <class V>
    void Reflect(V& v) {
        v("mesh", mesh_);
    }

private:
    Ref<Mesh> mesh_;
    std::unique_ptr<Mesh> instance_;
};

}  // namespace dw
