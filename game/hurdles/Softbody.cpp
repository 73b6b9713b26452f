/*
 * Builds soft bodies step by step from shared static settings: Init stores them, AddCollider turns
 * an object into a node, and AddSpring ties two nodes together. The short overloads fill in the
 * stored settings and forward to the long ones, which do the work. Because the settings are
 * shared, an Init for one prop changes what later calls for another prop use. Nodes need their
 * bodies before springs are added.
 */
#include "game/hurdles/Softbody.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"

namespace Velmora::Dentwork::Hurdles {

namespace {

// A missing node is a content fault; it is reported and skipped instead of taking the game down.
bool NodesPresent(const char* operation, dw::GameObject* first, dw::GameObject* second = nullptr,
                  bool needsSecond = false) {
    // A null second node passes unless needsSecond is set, which lets AddCollider check a single
    // node with the same helper.
    if (first && (second || !needsSecond))
        return true;
    dw::Debug::LogError(std::string("#Tegrin Softbody ") + operation + ": a node object is missing");
    return false;
}

}  // namespace

void Softbody::Init(ColliderShape shape, float colliderSize, float rigidbodyMass, float spring, float damper,
                    dw::RigidbodyConstraints constraints) {
    Shape = shape;
    ColliderSize = colliderSize;
    RigidbodyMass = rigidbodyMass;
    Spring = spring;
    Damper = damper;
    Constraints = constraints;
    ViewLines = false;
}

void Softbody::Init(ColliderShape shape, float colliderSize, float rigidbodyMass, float spring, float damper,
                    dw::RigidbodyConstraints constraints, dw::LineRenderer* templateLine, bool viewLines) {
    // This call has to come first because the six-argument Init sets ViewLines to false; run last,
    // it would undo the viewLines passed in.
    Init(shape, colliderSize, rigidbodyMass, spring, damper, constraints);
    TemplateLine = templateLine;
    ViewLines = viewLines;
}

dw::Rigidbody* Softbody::AddCollider(dw::GameObject* node) {
    return AddCollider(node, Shape, ColliderSize, RigidbodyMass);
}

dw::Rigidbody* Softbody::AddCollider(dw::GameObject* node, ColliderShape shape, float size, float mass) {
    if (!NodesPresent("AddCollider", node))
        return nullptr;
    // The same size means a radius for a sphere and an edge for a box: 0.002 gives a sphere 0.004
    // across but a box 0.002 wide.
    if (shape == ColliderShape::Sphere)
        node->AddComponent<dw::SphereCollider>()->SetRadius(size);
    else
        node->AddComponent<dw::BoxCollider>()->SetSize({size, size, size});
    auto* body = node->AddComponent<dw::Rigidbody>();
    body->SetMass(mass);
    body->SetDrag(0.0f);
    body->SetAngularDrag(10.0f);
    // The locks come from the class-level setting even when shape, size and mass are passed in, so
    // Init matters for this overload too.
    body->SetConstraints(Constraints);
    return body;
}

dw::SpringJoint* Softbody::AddSpring(dw::GameObject* first, dw::GameObject* second) {
    dw::SpringJoint* joint = AddSpring(first, second, Spring, Damper);
    // Lines are drawn by this overload alone; the one with explicit spring values never adds any.
    // A null joint means a node was missing and already reported, so no line is tried.
    if (joint && ViewLines)
        AddLine(first, second);
    return joint;
}

dw::SpringJoint* Softbody::AddSpring(dw::GameObject* first, dw::GameObject* second, float spring,
                                     float damper) {
    if (!NodesPresent("AddSpring", first, second, true))
        return nullptr;
    auto* joint = first->AddComponent<dw::SpringJoint>();
    // The joint takes the body that `second` has at this moment, so AddCollider must have run on
    // that node beforehand.
    joint->SetConnectedBody(second->GetComponent<dw::Rigidbody>());
    joint->SetSpring(spring);
    joint->SetDamper(damper);
    return joint;
}

dw::LineRenderer* Softbody::AddLine(dw::GameObject* first, dw::GameObject* second) {
    return AddLine(first, second, TemplateLine.Get());
}

dw::LineRenderer* Softbody::AddLine(dw::GameObject* first, dw::GameObject* second,
                                    dw::LineRenderer* templateLine) {
    if (!NodesPresent("AddLine", first, second, true))
        return nullptr;
    if (!templateLine) {
        dw::Debug::LogError("#Tegrin Softbody AddLine: there is no line template to copy");
        return nullptr;
    }
    // The copy goes under the prop that owns the nodes, so it leaves with the prop; its points are
    // world positions taken now, so it stays where it was drawn whatever the nodes do later.
    dw::LineRenderer* line = dw::Instantiate(templateLine, first->transform()->parent());
    if (!line)
        return nullptr;
    // The points below are world positions; in local space they would be offset by the transform
    // of the parent.
    line->SetUseWorldSpace(true);
    line->SetPositions({first->transform()->position(), second->transform()->position()});
    return line;
}

}  // namespace Velmora::Dentwork::Hurdles
