/*
 * Makes the physics components, the physic material and the physics world known to the engine, by
 * registering each type under a name and the world as a module.
 */
#include "engine/physics/PhysicsTypes.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/FieldOps.h"
#include "engine/core/PlatformEvents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"

namespace dw {

void RegisterPhysics() {
    TypeRegistry::Register<Rigidbody>("Rigidbody");
    TypeRegistry::Register<BoxCollider>("BoxCollider");
    TypeRegistry::Register<SphereCollider>("SphereCollider");
    TypeRegistry::Register<CapsuleCollider>("CapsuleCollider");
    TypeRegistry::Register<CylinderCollider>("CylinderCollider");
    TypeRegistry::Register<MeshCollider>("MeshCollider");
    TypeRegistry::Register<ConfigurableJoint>("ConfigurableJoint");
    TypeRegistry::Register<SpringJoint>("SpringJoint");
    TypeRegistry::Register<PhysicMaterial>("PhysicMaterial");
    // The engine gets a factory instead of a finished world, so PhysicsWorld is constructed only
    // when the factory is called, with the Engine passed to it then.
    Engine::RegisterModule(ModuleOrder::kPhysics,
                           [](Engine& e) { return std::make_unique<PhysicsWorld>(e); });
}

}  // namespace dw
