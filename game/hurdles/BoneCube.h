#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "game/hurdles/Softbody.h"

namespace Velmora::Dentwork::Hurdles {

/// A soft-body cube: eight corner nodes joined by sixteen springs at the first frame. A, B, F, E
/// form one face and D, C, G, H the opposite one (A facing D, B facing C, F facing G, E facing H).
class BoneCube : public dw::Behaviour {
public:
    /// Builds the node colliders, bodies and springs.
    void Start() override;

    template <class V>
    void Reflect(V& v) {
        v("A", A);
        v("B", B);
        v("C", C);
        v("D", D);
        v("E", E);
        v("F", F);
        v("G", G);
        v("H", H);
        v("Spring", Spring);
        v("Damper", Damper);
        v("Shape", Shape);
        v("ColliderSize", ColliderSize);
        v("RigidbodyMass", RigidbodyMass);
        v("TemplateLine", TemplateLine);
        v("ViewLines", ViewLines);
    }

private:
    /// The corner nodes (content).
    dw::Ref<dw::GameObject> A, B, C, D, E, F, G, H;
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
