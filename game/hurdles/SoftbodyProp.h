#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "game/hurdles/Softbody.h"

namespace Velmora::Dentwork::Hurdles {

/// What the spring-built props share: the settings content gives every node and spring, and the
/// first step of building them.
class SoftbodyProp : public dw::Behaviour {
public:
    template <class V>
    void Reflect(V& v) {
        v("Spring", Spring);
        v("Damper", Damper);
        v("Shape", Shape);
        v("ColliderSize", ColliderSize);
        v("RigidbodyMass", RigidbodyMass);
        v("TemplateLine", TemplateLine);
        v("ViewLines", ViewLines);
    }

protected:
    /// Hands this prop's settings to the soft-body kit, with the rotation locks of its nodes.
    void InitSoftbody(dw::RigidbodyConstraints constraints) const;

    /// Spring stiffness, newtons per metre (content).
    float Spring = 100.0f;
    /// Spring damping (content).
    float Damper = 0.2f;
    /// Collider shape of the nodes (content).
    Softbody::ColliderShape Shape = Softbody::ColliderShape::Box;
    /// Box edge or sphere radius of the node colliders, metres (content).
    float ColliderSize = 0.002f;
    /// Mass of each node, kilograms (content).
    float RigidbodyMass = 1.0f;
    /// Template of the spring lines (content).
    dw::Ref<dw::LineRenderer> TemplateLine;
    /// Whether a line is drawn for each spring (content).
    bool ViewLines = true;
};

}  // namespace Velmora::Dentwork::Hurdles
