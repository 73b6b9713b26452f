#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace dw {

/// Draws the mesh of the MeshFilter on the same object with a material.
class MeshRenderer : public Behaviour {
public:
    ~MeshRenderer() override;

    /// The material as set by content, possibly shared.
    Material* sharedMaterial() const { return material_.Get(); }
    /// Sets the shared material.
    void SetSharedMaterial(Material* material) { material_ = material; }
    /// This renderer's own copy of the material, made on first use (the default one when none is set).
    Material* material();
    /// Whether the mesh casts a shadow from the directional light.
    bool castShadows() const { return castShadows_; }
    /// Sets whether the mesh casts shadows.
    void SetCastShadows(bool cast) { castShadows_ = cast; }
    /// Whether shadows darken the mesh.
    bool receiveShadows() const { return receiveShadows_; }
    /// Sets whether shadows darken the mesh.
    void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }
    /// The mesh's box in world space (empty without a mesh).
    Bounds bounds() const;

    /// Every enabled renderer on an active object, in the order they were enabled.
    static const std::vector<MeshRenderer*>& Active() { return active_; }

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        v("material", material_);
        v("castShadows", castShadows_);
        v("receiveShadows", receiveShadows_);
    }

private:
    Ref<Material> material_;
    std::unique_ptr<Material> instance_;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    static inline std::vector<MeshRenderer*> active_;
};

}  // namespace dw
