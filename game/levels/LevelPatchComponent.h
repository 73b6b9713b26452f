#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

namespace Velmora::Dentwork::Levels::Core {

/// Sits on the root of a level's track segment: marks its start and end, names the placed copy and
/// switches the physics of all its hurdles at once.
class LevelPatchComponent : public dw::Behaviour {
public:
    /// Where the vehicle is placed for a run (world position and rotation).
    dw::Transform* StartPoint() const { return startPoint.Get(); }
    /// The end of the track, which the direction arrow points at.
    dw::Transform* EndPoint() const { return endPoint.Get(); }
    /// The parent of the segment's hurdles.
    dw::Transform* HurdlesHolder() const { return hurdlesHolder.Get(); }
    /// The share of damage the level asks of the vehicle, in percent.
    float DamagePercentage() const { return damagePercentage; }

    /// The hurdle bodies being switched, in hurdlesObj order (null where a hurdle has no body);
    /// collected at creation, so empty on a template.
    const std::vector<dw::Ref<dw::Rigidbody>>& HurdlesRigidbodies() const { return hurdlesRigidbodies; }

    /// The segment's name (the level's name once placed).
    std::string GetPatchName() const { return patchName; }
    /// Names the segment.
    void SetPatchName(std::string patchName) { this->patchName = std::move(patchName); }

    /// Makes every hurdle body kinematic (moved by code only) or dynamic, in list order.
    void SetHurdlesKinematic(bool isKinematic);
    /// Gives every hurdle body the same set of position and rotation locks, in list order.
    void SetHurdlesRigidbodyContraints(dw::RigidbodyConstraints constraints);

    /// At creation of a placed copy: collects the hurdle bodies, unlocks them and makes them kinematic.
    void Awake() override;

    template <class V>
    void Reflect(V& v) {
        v("startPoint", startPoint);
        v("endPoint", endPoint);
        v("hurdlesHolder", hurdlesHolder);
        v("hurdlesObj", hurdlesObj);
        v("BonusHurdleHolders", BonusHurdleHolders);
        v("damagePercentage", damagePercentage);
    }

private:
    /// Vehicle placement point (content).
    dw::Ref<dw::Transform> startPoint;
    /// End of the track (content).
    dw::Ref<dw::Transform> endPoint;
    /// Parent of the hurdles (content).
    dw::Ref<dw::Transform> hurdlesHolder;
    /// The hurdles whose physics the segment switches; each carries a rigid body (content).
    std::vector<dw::Ref<dw::GameObject>> hurdlesObj;
    /// Groups of bonus hurdles (content).
    std::vector<dw::Ref<dw::Transform>> BonusHurdleHolders;
    /// Required damage share in percent (content).
    float damagePercentage = 100.0f;
    /// The rigid bodies of hurdlesObj, same order, collected at creation.
    std::vector<dw::Ref<dw::Rigidbody>> hurdlesRigidbodies;
    /// The segment's name; set when the segment is placed.
    std::string patchName;
};

}  // namespace Velmora::Dentwork::Levels::Core
