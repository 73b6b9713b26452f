/*
 * Forwards the static physics calls to the current PhysicsWorld, which holds the settings and runs
 * the queries. Each call looks the world up afresh through World(), so nothing is cached here
 * between calls. With no world running, an error is logged, setters do nothing and the other calls
 * return a neutral value.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Debug.h"
#include "engine/physics/PhysicsWorld.h"

namespace dw {

namespace {

// The caller's name goes into the message: World("Raycast") logs "Physics.Raycast: no physics
// world is running". Callers must still test the result for null.
PhysicsWorld* World(const char* what) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world)
        Debug::LogError(std::string("Physics.") + what + ": no physics world is running");
    return world;
}

}  // namespace

glm::vec3 Physics::gravity() {
    PhysicsWorld* world = World("gravity");
    return world ? world->gravity() : glm::vec3(0.0f);
}

void Physics::SetGravity(const glm::vec3& gravity) {
    // Without a world the value is dropped, not kept for one that starts later.
    if (PhysicsWorld* world = World("SetGravity"))
        world->SetGravity(gravity);
}

int Physics::substeps() {
    PhysicsWorld* world = World("substeps");
    // Falls back to 1 rather than 0, so a step time divided by the result stays finite.
    return world ? world->substeps() : 1;
}

void Physics::SetSubsteps(int substeps) {
    if (PhysicsWorld* world = World("SetSubsteps"))
        world->SetSubsteps(substeps);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* world = World("IgnoreLayerCollision"))
        world->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* world = World("GetIgnoreLayerCollision");
    // False without a world, the same answer as for layers that collide.
    return world && world->GetIgnoreLayerCollision(a, b);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, LayerMask layerMask,
                                              bool hitTriggers) {
    PhysicsWorld* world = World("OverlapSphere");
    return world ? world->OverlapSphere(center, radius, layerMask, hitTriggers) : std::vector<Collider*>{};
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, bool hitTriggers) {
    PhysicsWorld* world = World("Raycast");
    // The && skips the query when there is no world, leaving `hit` as the caller passed it, so
    // read it only after a true result.
    return world && world->Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask layerMask, bool hitTriggers,
                         const Transform* ignoreRoot) {
    PhysicsWorld* world = World("SphereCast");
    return world &&
           world->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, hitTriggers, ignoreRoot);
}

}  // namespace dw
