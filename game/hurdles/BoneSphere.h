#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "game/hurdles/Softbody.h"

namespace Velmora::Dentwork::Hurdles {

/// A soft-body star: six outer nodes sprung to a centre node at the first frame; no node turns.
class BoneSphere : public dw::Behaviour {
public:
    /// Builds the node colliders, bodies and springs.
    void Start() override;

    template <class V>
    void Reflect(V& v) {
        v("root", root);
        v("x", x);
        v("x2", x2);
        v("y", y);
        v("y2", y2);
        v("z", z);
        v("z2", z2);
        v("Spring", Spring);
        v("Damper", Damper);
        v("Shape", Shape);
        v("ColliderSize", ColliderSize);
        v("RigidbodyMass", RigidbodyMass);
        v("TemplateLine", TemplateLine);
        v("ViewLines", ViewLines);
    }

private:
    /// The centre node (content).
    dw::Ref<dw::GameObject> root;
    /// The outer nodes (content).
    dw::Ref<dw::GameObject> x, x2, y, y2, z, z2;
    /// Spring stiffness, newtons per metre (content).
    float Spring = 100.0f;
    /// Spring damping (content).
    float Damper = 0.2f;
    /// Collider shape of the outer nodes (content).
    Softbody::ColliderShape Shape = Softbody::ColliderShape::Box;
    /// Box edge or sphere radius of the outer node colliders, metres (content).
    float ColliderSize = 0.002f;
    /// Mass of each outer node, kilograms (content).
    float RigidbodyMass = 1.0f;
    /// Template of the spring lines (content).
    dw::Ref<dw::LineRenderer> TemplateLine;
    /// Whether a line is drawn for each spring (content).
    bool ViewLines = true;
};

}  // namespace Velmora::Dentwork::Hurdles
