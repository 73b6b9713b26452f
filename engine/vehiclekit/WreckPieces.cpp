/*
 * Builds independent copies of vehicle parts and limits how many such pieces stay in the world.
 * CopyPanel starts from CopyMeshes and adds colliders and a body; neither registers its result, so
 * a piece counts toward the limit only once it is passed to Keep. The kept references can go empty
 * when a piece is destroyed elsewhere, so Keep, Clear and pieces() each check for that.
 */
#include "engine/vehiclekit/WreckPieces.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehiclekit/KitSettings.h"

namespace dw {

namespace {

// True when `t` and every object between it and `root` are switched on (`root` itself may be off).
bool ShownUnder(const Transform* t, const Transform* root) {
    // Reads each object's own switch, so a vehicle that is off above `root` doesn't hide the
    // meshes.
    for (; t && t != root; t = t->parent()) {
        if (!t->gameObject()->activeSelf())
            return false;
    }
    return true;
}

}  // namespace

void WreckPieces::Keep(GameObject* piece, size_t most) {
    // Empty references would use up places in the limit, and the search below dereferences each
    // entry.
    std::erase_if(pieces_, [](const Ref<GameObject>& p) { return !p; });
    if (piece)
        pieces_.emplace_back(piece);
    const Camera* camera = Camera::main();
    while (pieces_.size() > most) {
        // New pieces are appended, so the first match is the oldest. The new piece takes part too:
        // with `most` 2, two older pieces in view and the new one out of view, the new one is
        // destroyed.
        auto gone = std::find_if(pieces_.begin(), pieces_.end(), [&](const Ref<GameObject>& p) {
            return !camera || !InView(*p.Get(), *camera);
        });
        if (gone == pieces_.end())
            gone = pieces_.begin();
        Object::Destroy(gone->Get());
        pieces_.erase(gone);
    }
}

void WreckPieces::Clear() {
    for (const Ref<GameObject>& piece : pieces_) {
        if (GameObject* go = piece.Get())
            Object::Destroy(go);
    }
    pieces_.clear();
}

std::vector<GameObject*> WreckPieces::pieces() const {
    std::vector<GameObject*> live;
    for (const Ref<GameObject>& piece : pieces_) {
        if (GameObject* go = piece.Get())
            live.push_back(go);
    }
    return live;
}

bool WreckPieces::InView(const GameObject& piece, const Camera& camera) {
    if (!camera.gameObject()->activeInHierarchy())
        return false;
    // Tests the piece's position, not its extent. The depth check is needed because a point behind
    // the camera can also project into 0 to 1.
    const glm::vec3 v = camera.WorldToViewportPoint(piece.transform()->position());
    return v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

GameObject* WreckPieces::CopyMeshes(Transform& source, const std::string& name, MeshPairs* pairs) {
    GameObject* copy = GameObject::Create(name);
    const int wreck = LayerMask::NameToLayer(KitSettings::Instance().wreckLayerName);
    copy->SetLayer(wreck >= 0 ? wreck : source.gameObject()->layer());
    copy->transform()->SetPositionAndRotation(source.position(), source.rotation());
    for (MeshFilter* part : source.gameObject()->GetComponentsInChildren<MeshFilter>(true)) {
        if (!part->sharedMesh() || !ShownUnder(part->transform(), &source))
            continue;
        GameObject* shown = GameObject::Create(part->gameObject()->name(), copy->transform());
        shown->transform()->SetPositionAndRotation(part->transform()->position(),
                                                   part->transform()->rotation());
        // The new root is unscaled, so the part's world scale serves as the local scale.
        shown->transform()->SetLocalScale(part->transform()->lossyScale());
        auto* filter = shown->AddComponent<MeshFilter>();
        filter->SetSharedMesh(part->sharedMesh());
        filter->mesh();  // its own copy: the dents stay when the source goes
        if (pairs)
            pairs->emplace_back(part, filter);
        if (MeshRenderer* renderer = part->GetComponent<MeshRenderer>())
            shown->AddComponent<MeshRenderer>()->SetSharedMaterial(renderer->sharedMaterial());
    }
    return copy;
}

GameObject* WreckPieces::CopyPanel(GameObject& part, MeshPairs* pairs) {
    Transform& source = *part.transform();
    GameObject* piece = CopyMeshes(source, part.name() + " (wreck)", pairs);
    const glm::vec3 scale = source.lossyScale();
    for (BoxCollider* box : part.GetComponents<BoxCollider>()) {
        if (box->isTrigger())
            continue;
        auto* copy = piece->AddComponent<BoxCollider>();
        // Scale is baked in because the piece's root is unscaled. A mirrored part needs a positive
        // size but a signed centre: scale x of -1 keeps size 2 at 2 and turns centre 0.5 into
        // -0.5.
        copy->SetSize(glm::abs(box->size() * scale));
        copy->SetCenter(box->center() * scale);
        copy->SetSharedMaterial(box->sharedMaterial());
    }
    auto* body = piece->AddComponent<Rigidbody>();
    if (Rigidbody* original = part.GetComponent<Rigidbody>()) {
        body->SetMass(original->mass());
        body->SetVelocity(original->velocity());
        body->SetAngularVelocity(original->angularVelocity());
    }
    return piece;
}

}  // namespace dw
