#pragma once

#include <cstdint>

#include "engine/core/EnumTraits.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/LineRenderer.h"

namespace dw {
class GameObject;
class Rigidbody;
class SpringJoint;
}  // namespace dw

namespace Velmora::Dentwork::Hurdles {

/// The construction kit of the spring-built soft-body props: colliders and bodies on node objects,
/// springs between nodes, and lines showing the springs. The settings are class-level; every prop
/// sets them completely before it builds.
class Softbody {
public:
    /// The collider shape given to node objects.
    enum class ColliderShape : int32_t {
        Box = 0,
        Sphere = 1,
    };

    /// Sets the six physical settings and switches lines off; TemplateLine stays as it was.
    static void Init(ColliderShape shape, float colliderSize, float rigidbodyMass, float spring, float damper,
                     dw::RigidbodyConstraints constraints);
    /// Sets all eight settings.
    static void Init(ColliderShape shape, float colliderSize, float rigidbodyMass, float spring, float damper,
                     dw::RigidbodyConstraints constraints, dw::LineRenderer* templateLine, bool viewLines);

    /// Gives `node` a collider and a body with the current settings; returns the body.
    static dw::Rigidbody* AddCollider(dw::GameObject* node);
    /// Gives `node` a collider of `shape` and `size` and a body of `mass` (drag 0, angular drag 10,
    /// the class-level Constraints); returns the body.
    static dw::Rigidbody* AddCollider(dw::GameObject* node, ColliderShape shape, float size, float mass);
    /// Joins `first` to `second` with the current spring settings, plus a line when ViewLines is on.
    static dw::SpringJoint* AddSpring(dw::GameObject* first, dw::GameObject* second);
    /// Joins `first` to `second`'s body with a spring joint on `first`; returns the joint.
    static dw::SpringJoint* AddSpring(dw::GameObject* first, dw::GameObject* second, float spring,
                                      float damper);
    /// Draws a line between the two nodes with TemplateLine.
    static dw::LineRenderer* AddLine(dw::GameObject* first, dw::GameObject* second);
    /// Draws a line between the nodes' current world positions with a copy of `templateLine`, placed
    /// under the first node's parent so that it goes with the prop; it does not follow the nodes.
    static dw::LineRenderer* AddLine(dw::GameObject* first, dw::GameObject* second,
                                     dw::LineRenderer* templateLine);

    /// Collider shape of the nodes.
    static inline ColliderShape Shape = ColliderShape::Box;
    /// Box edge length or sphere radius of node colliders, metres.
    static inline float ColliderSize = 0.0f;
    /// Mass of each node, kilograms.
    static inline float RigidbodyMass = 0.0f;
    /// Spring stiffness of the joints, newtons per metre.
    static inline float Spring = 0.0f;
    /// Spring damping.
    static inline float Damper = 0.0f;
    /// Locks applied to every node body.
    static inline dw::RigidbodyConstraints Constraints = dw::RigidbodyConstraints::None;
    /// Template of the spring lines.
    static inline dw::Ref<dw::LineRenderer> TemplateLine;
    /// Whether a line is drawn for each spring.
    static inline bool ViewLines = false;
};

}  // namespace Velmora::Dentwork::Hurdles

DW_ENUM_NAMES(Velmora::Dentwork::Hurdles::Softbody::ColliderShape,
              {Velmora::Dentwork::Hurdles::Softbody::ColliderShape::Box, "Box"},
              {Velmora::Dentwork::Hurdles::Softbody::ColliderShape::Sphere, "Sphere"});
