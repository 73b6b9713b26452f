/*
 * Copies one prop's settings into the shared Softbody state, so it must run before that prop
 * builds nodes.
 */
#include "game/hurdles/SoftbodyProp.h"

namespace Velmora::Dentwork::Hurdles {

void SoftbodyProp::InitSoftbody(dw::RigidbodyConstraints constraints) const {
    Softbody::Init(Shape, ColliderSize, RigidbodyMass, Spring, Damper, constraints, TemplateLine.Get(),
                   ViewLines);
}

}  // namespace Velmora::Dentwork::Hurdles
