#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBatchPart.h"

namespace dw {

/// Many small shapes drawn as one: at Awake the parts are merged into a single mesh, coloured per
/// part, which the MeshFilter on the same object then draws with its renderer's one material. Meant
/// for scenery (posts, fences, rocks), so a whole row costs one draw call instead of one per shape.
class MeshBatch : public Component {
public:
    ~MeshBatch() override;

    /// The shapes to merge, in this object's space.
    std::vector<MeshBatchPart> parts;

    /// Builds the merged mesh from the parts and hands it to the MeshFilter (added when missing).
    void Awake() override;
    /// Builds the merged mesh again after the parts changed.
    void Rebuild();
    /// The merged mesh, or null before Awake.
    Mesh* mesh() const { return mesh_.get(); }

    /// The merged mesh of `parts`, not readable by gameplay (nothing dents scenery); numbers after
    /// the last whole place of a part are skipped and counted in `leftOver`.
    static std::unique_ptr<Mesh> Merge(const std::vector<MeshBatchPart>& parts, size_t* leftOver = nullptr);

    template <class V>
    void Reflect(V& v) {
        v("parts", parts);
    }

private:
    std::unique_ptr<Mesh> mesh_;
};

}  // namespace dw
