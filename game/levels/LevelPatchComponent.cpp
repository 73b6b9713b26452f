/*
 * Collects the rigid bodies of a track segment's hurdles in Awake, then applies one kinematic flag
 * or one constraint set to the whole list. Both switches read only the collected list, so before
 * Awake they have nothing to change.
 */
#include "game/levels/LevelPatchComponent.h"

#include "engine/core/Debug.h"

namespace Velmora::Dentwork::Levels::Core {

void LevelPatchComponent::SetHurdlesKinematic(bool isKinematic) {
    for (const dw::Ref<dw::Rigidbody>& body : hurdlesRigidbodies) {
        if (dw::Rigidbody* rigidbody = body.Get())
            rigidbody->SetIsKinematic(isKinematic);
    }
}

void LevelPatchComponent::SetHurdlesRigidbodyContraints(dw::RigidbodyConstraints constraints) {
    for (const dw::Ref<dw::Rigidbody>& body : hurdlesRigidbodies) {
        if (dw::Rigidbody* rigidbody = body.Get())
            rigidbody->SetConstraints(constraints);
    }
}

void LevelPatchComponent::Awake() {
    // Starting from an empty list keeps a repeated call from appending a second set of slots.
    hurdlesRigidbodies.clear();
    hurdlesRigidbodies.reserve(hurdlesObj.size());
    for (size_t i = 0; i < hurdlesObj.size(); ++i) {
        dw::GameObject* hurdle = hurdlesObj[i].Get();
        dw::Rigidbody* body = hurdle ? hurdle->GetComponent<dw::Rigidbody>() : nullptr;
        // A slot is kept for a faulty entry so that the list stays parallel to hurdlesObj.
        if (!body)
            dw::Debug::LogError("#Tegrin Track segment " + gameObject()->name() + ": hurdle " +
                                std::to_string(i) +
                                (hurdle ? " (" + hurdle->name() + ") has no rigid body" : " is missing") +
                                "; it is left out of the hurdle switching");
        // With hurdles A, B and C and no body on B, the list becomes A's body, null, C's body, so
        // index 2 still means C; the switches step over the null.
        hurdlesRigidbodies.emplace_back(body);
    }
    SetHurdlesRigidbodyContraints(dw::RigidbodyConstraints::None);
    SetHurdlesKinematic(true);
}

}  // namespace Velmora::Dentwork::Levels::Core
