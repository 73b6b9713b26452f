#include "engine/vehiclekit/DamageModule.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehiclekit/CarController.h"
#include "engine/vehiclekit/DamagePanel.h"
#include "engine/vehiclekit/KitSettings.h"
#include "engine/vehiclekit/ReplayRecorder.h"
#include "engine/vehiclekit/WheelCollider.h"

namespace dw {

namespace {

constexpr float kImpulseScale = 10000.0f;
constexpr float kMaxDerivedImpulse = 10000.0f;
constexpr float kClosestMeshScale = 50.0f;
// Metres between drawn and damaged vertex counted as there: the last half millimetre of a dent of
// centimetres is not seen, and a dent's tail, where vertices creep, is its longer half.
constexpr float kSettled = 5e-4f;
// Metres a settling vertex moves before its normals and scuff are redone, in every other frame of
// a mesh's settling (and always on arrival): shading trails a moving dent by a few degrees for a
// frame or two, unseen, and a crash redoes a neighbourhood's normals a fraction as often.
constexpr float kReshadeDistance = 5e-3f;
constexpr size_t kDentsPerFrame = 8;     // mesh dents a frame applies (a hard hit queues dozens)
constexpr size_t kPendingReserve = 256;  // queued dents with room from the start

}  // namespace

DamageModule::DamageModule() : random_(std::random_device{}()) {}

DamageModule::~DamageModule() = default;

float DamageModule::DerivedImpulse(const glm::vec3& impulse, float minimum) {
    float value = glm::length(impulse) / kImpulseScale;
    if (!std::isfinite(value) || value < minimum)
        return 0.0f;
    return std::min(value, kMaxDerivedImpulse);
}

bool DamageModule::InsideWheel(const MeshFilter& filter) const {
    CarController* controller = controller_.Get();
    if (!controller)
        return false;
    for (WheelCollider* wheel : controller->wheels()) {
        if (!wheel)
            continue;
        if (filter.transform()->IsChildOf(wheel->transform()))
            return true;
        if (Transform* model = wheel->wheelModel.Get(); model && filter.transform()->IsChildOf(model))
            return true;
    }
    return false;
}

void DamageModule::Initialize(CarController& controller, const std::vector<MeshFilter*>& meshFilters) {
    controller_ = &controller;
    meshes_.clear();
    pending_.clear();
    nextPending_ = 0;
    for (MeshFilter* filter : meshFilters) {
        if (!filter || !filter->sharedMesh() || !filter->sharedMesh()->isReadable() || InsideWheel(*filter))
            continue;
        Mesh* mesh = filter->mesh();  // this object's own copy, so dents stay on this vehicle
        mesh->MarkDynamic();
        mesh->PrepareNormalUpdates();  // here, not in the frame of the first hit
        moved_.reserve(mesh->vertices().size());
        DeformableMesh entry;
        entry.filter = filter;
        entry.copies = VertexDamage(mesh->vertices(), damageRadius * 0.5f);
        entry.undamagedNormals = mesh->normals();
        entry.unshaded.assign(mesh->vertices().size(), 0.0f);
        meshes_.push_back(std::move(entry));
    }
    pending_.reserve(kPendingReserve);
    panels_.clear();
    for (Component* c : controller.gameObject()->GetComponentsInChildren<Component>(true)) {
        if (dynamic_cast<DamagePanel*>(c))
            panels_.emplace_back(c);
    }
    panelKept_.assign(panels_.size(), false);
    initialized_ = true;
}

void DamageModule::ProcessCollision(CarController& controller, const Collision& collision) {
    if (!initialized_)
        Initialize(controller, controller.gameObject()->GetComponentsInChildren<MeshFilter>(true));
    if (!controller.deformationEnabled() || !damageFilter.Contains(collision.layer()))
        return;
    const float impulse = DerivedImpulse(collision.impulse(), minimumCollisionImpulse);
    if (impulse <= 0.0f)
        return;
    Ref<DamageModule> self(this);
    DeformMeshes(collision, impulse);
    if (wheelDamage)
        DamageWheels(collision, impulse);
    if (self)
        DispatchToPanels(collision, collision.contacts(), impulse);
}

// A hard hit dents every mesh at every contact point: done at once, that is the heaviest frame of
// a crash. The dents wait in a queue instead and a few are applied each frame, from the frame after
// the hit on (the hit's own frame carries its contacts, panel hits and effects already); the drawn
// meshes blend towards the dented copies over frames anyway.
void DamageModule::DeformMeshes(const Collision& collision, float impulse) {
    const uint64_t frame = Time::frameCount();
    for (size_t m = 0; m < meshes_.size(); ++m) {
        MeshFilter* filter = meshes_[m].filter.Get();
        if (!filter || !filter->gameObject()->activeInHierarchy())
            continue;
        const Transform* t = filter->transform();
        const glm::mat4 toLocal = t->worldToLocalMatrix();
        for (const ContactPoint& contact : collision.contacts()) {
            // The normal points from the other collider into this vehicle: the way the panel gives.
            pending_.push_back({m, glm::vec3(toLocal * glm::vec4(contact.point, 1.0f)),
                                t->InverseTransformDirection(contact.normal), impulse * damageMultiplier,
                                frame});
        }
    }
}

void DamageModule::ApplyPendingDents(size_t budget) {
    const DentLimits limits = Limits();
    const uint64_t frame = Time::frameCount();
    for (; budget > 0 && nextPending_ < pending_.size() && pending_[nextPending_].frame < frame; --budget) {
        const PendingDent& dent = pending_[nextPending_++];
        if (dent.mesh < meshes_.size() &&
            meshes_[dent.mesh].copies.Dent(dent.point, dent.direction, dent.amount, limits, random_) > 0) {
            ++meshes_[dent.mesh].revision;
            deforming_ = true;
        }
    }
    if (nextPending_ == pending_.size()) {
        pending_.clear();  // keeps the memory for the next crash
        nextPending_ = 0;
    }
}

void DamageModule::DamageWheels(const Collision& collision, float impulse) {
    CarController* controller = controller_.Get();
    if (!controller)
        return;
    for (const ContactPoint& contact : collision.contacts()) {
        for (WheelCollider* wheel : controller->wheels()) {
            if (!wheel || !wheel->gameObject()->activeInHierarchy())
                continue;
            const glm::vec3 hub =
                wheel->wheelModel ? wheel->wheelModel->position() : wheel->transform()->position();
            if (glm::distance(contact.point, hub) >= wheel->radius + wheelDamageRadius)
                continue;
            wheel->health = std::max(0.0f, wheel->health - impulse * wheelDamageMultiplier);
            if (wheel->health <= 0.0f)
                DetachWheel(*wheel);
        }
    }
}

void DamageModule::DispatchToPanels(const Collision& collision, const std::vector<ContactPoint>& contacts,
                                    float impulse) {
    for (const ContactPoint& contact : contacts) {
        for (size_t i = 0; i < panels_.size(); ++i) {
            // A panel's hit may destroy other panels: every entry is checked when its turn comes.
            Component* component = panels_[i].Get();
            if (!component || !component->gameObject()->activeInHierarchy())
                continue;
            auto* panel = dynamic_cast<DamagePanel*>(component);
            if (glm::distance(contact.point, component->transform()->position()) <
                panel->MaxContactMagnitude())
                panel->OnCollision(collision, impulse);
        }
    }
}

void DamageModule::DamageClosestMesh(const glm::vec3& point, float impulse) {
    const DentLimits limits = Limits();
    CarController* controller = controller_.Get();
    for (DeformableMesh& entry : meshes_) {
        MeshFilter* filter = entry.filter.Get();
        if (!filter || !filter->gameObject()->activeInHierarchy())
            continue;
        const Transform* root = controller ? controller->transform() : filter->transform()->root();
        const glm::vec3 local = filter->transform()->InverseTransformPoint(point);
        if (entry.copies.PushUp(local, root->rotation(), impulse * (damageMultiplier / kClosestMeshScale),
                                limits, random_) > 0) {
            ++entry.revision;
            deforming_ = true;
        }
    }
}

void DamageModule::Update() {
    // A vehicle nobody set up gets ready on its first frame rather than in the frame of its first
    // hit, the heaviest of a crash already (the game's vehicles are set up from their Start).
    if (!initialized_) {
        if (CarController* controller = GetComponent<CarController>())
            Initialize(*controller, controller->gameObject()->GetComponentsInChildren<MeshFilter>(true));
    }
    KeepSwitchedOffPanels();
    ApplyPendingDents(kDentsPerFrame);
    if (!deforming_)
        return;
    const float blend = std::clamp(Time::deltaTime() * deformSpeed, 0.0f, 1.0f);
    bool moving = false;
    for (DeformableMesh& entry : meshes_) {
        MeshFilter* filter = entry.filter.Get();
        if (!filter || entry.copies.unsettled().Empty())
            continue;  // a mesh no dent reached since it last came to rest has nothing to blend
        Mesh* mesh = filter->mesh();
        if (!mesh || mesh->vertexCount() != static_cast<int>(entry.copies.damaged().size()))
            continue;
        moving = Settle(entry, *mesh, blend) || moving;
    }
    deforming_ = moving;
}

// Only the vertices dents moved are visited, each moved in place towards its dented place. A
// vertex's normals and scuff are redone once it has moved kReshadeDistance since they last were
// (in every other frame), and on the frame it arrives, so the mesh at rest has exactly the normals
// of its shape.
bool DamageModule::Settle(DeformableMesh& entry, Mesh& mesh, float blend) {
    const std::vector<glm::vec3>& target = entry.copies.damaged();
    const std::vector<glm::vec3>& drawn = mesh.vertices();
    std::vector<uint32_t>& moved = moved_;
    moved.clear();
    // How far a vertex moves this frame, from how far it still is from its place after the move.
    const float stepPerRest = blend < 1.0f ? blend / (1.0f - blend) : 0.0f;
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    VertexSet& unsettled = entry.copies.unsettled();
    const bool reshadeMoving = !entry.reshadedLastFrame;
    unsettled.ForEach([&](uint32_t i) {
        const glm::vec3 from = drawn[i];
        const glm::vec3 next = from + (target[i] - from) * blend;
        const float rest = glm::distance(next, target[i]);
        const bool arrived = rest < kSettled;
        const glm::vec3 place = arrived ? target[i] : next;
        float& unshaded = entry.unshaded[i];
        if (place != from) {
            lo = glm::min(lo, place);
            hi = glm::max(hi, place);
            mesh.SetVertex(i, place);
            // Arriving always shades: the mesh at rest has the normals of its shape, bit for bit.
            unshaded += arrived ? kReshadeDistance : rest * stepPerRest;
        }
        if (arrived)
            unsettled.Remove(i);
        if ((reshadeMoving && unshaded >= kReshadeDistance) || (arrived && unshaded > 0.0f)) {
            unshaded = 0.0f;
            moved.push_back(i);
        }
    });
    entry.reshadedLastFrame = reshadeMoving && !moved.empty();
    const bool settling = !unsettled.Empty();
    // The box holds the vertices' old places and their new ones, so every place between; once at
    // rest it is made tight again.
    if (settling)
        mesh.GrowBounds(lo, hi);
    else
        mesh.RecalculateBounds();
    if (!moved.empty()) {
        mesh.RecalculateNormals(moved);
        Scuff(mesh, entry.copies.undamaged(), moved);
    }
    return settling;
}

void DamageModule::ShowVertices(size_t index, const std::vector<glm::vec3>& vertices,
                                const std::vector<uint32_t>& changed, Mesh* on) {
    if (index >= meshes_.size())
        return;
    MeshFilter* filter = meshes_[index].filter.Get();
    Mesh* mesh = on ? on : filter ? filter->mesh() : nullptr;
    if (!mesh || mesh->vertexCount() != static_cast<int>(vertices.size()))
        return;
    mesh->SetVertices(vertices);
    mesh->RecalculateNormals(changed);
    mesh->RecalculateBounds();
    Scuff(*mesh, meshes_[index].copies.undamaged(), changed);
}

void DamageModule::Scuff(Mesh& mesh, const std::vector<glm::vec3>& undamaged,
                         const std::vector<uint32_t>& moved) const {
    const std::vector<glm::vec3>& drawn = mesh.vertices();
    for (uint32_t i : moved) {
        float depth = glm::distance(drawn[i], undamaged[i]);
        mesh.SetColor(i, Color::Lerp(Color::White(), scuffColor,
                                     std::clamp(depth / std::max(scuffDepth, 1e-4f), 0.0f, 1.0f)));
    }
}

void DamageModule::Repair() {
    pending_.clear();
    nextPending_ = 0;
    for (DeformableMesh& entry : meshes_) {
        entry.copies.Restore();
        std::fill(entry.unshaded.begin(), entry.unshaded.end(), 0.0f);
        ++entry.revision;
        MeshFilter* filter = entry.filter.Get();
        if (!filter)
            continue;
        if (Mesh* mesh = filter->mesh();
            mesh && mesh->vertexCount() == static_cast<int>(entry.copies.undamaged().size())) {
            mesh->SetVertices(entry.copies.undamaged());
            mesh->SetNormals(entry.undamagedNormals);
            mesh->SetColors({});
            mesh->RecalculateBounds();
        }
    }
    deforming_ = false;
    ClearWreck();
    if (CarController* controller = controller_.Get()) {
        for (WheelCollider* wheel : controller->wheels()) {
            if (!wheel)
                continue;
            wheel->health = 100.0f;
            wheel->gameObject()->SetActive(true);
            if (Transform* model = wheel->wheelModel.Get())
                model->gameObject()->SetActive(true);
        }
    }
    // Copy first: a panel's repair may change what the module holds.
    const std::vector<Ref<Component>> panels = panels_;
    for (const Ref<Component>& ref : panels) {
        if (auto* panel = dynamic_cast<DamagePanel*>(ref.Get()))
            panel->OnRepair();
    }
}

void DamageModule::DetachWheel(WheelCollider& wheel) {
    wheel.health = 0.0f;
    if (!wheel.gameObject()->activeSelf())
        return;
    Transform* model = wheel.wheelModel.Get();
    const Transform* source = model ? model : wheel.transform();
    const glm::vec3 position =
        model ? model->position()
              : wheel.transform()->position() - wheel.transform()->up() * wheel.suspensionDistance;
    glm::vec3 velocity(0.0f), spin(0.0f), up(0.0f, 1.0f, 0.0f);
    if (CarController* controller = controller_.Get()) {
        up = controller->transform()->up();  // from the tyre's contact to its hub
        if (Rigidbody* body = controller->rigid()) {
            velocity = body->GetPointVelocity(position);
            spin = body->angularVelocity();
        }
    }

    // The loose wheel shows the same meshes as the wheel model, in the same places.
    GameObject* loose =
        WreckPieces::CopyMeshes(model ? *model : *wheel.transform(), wheel.gameObject()->name() + " (loose)");
    loose->transform()->SetPositionAndRotation(position, source->rotation());
    // It rolls on its tyre about its axle (the model's x), turning as it turned on the car.
    auto* tyre = loose->AddComponent<CylinderCollider>();
    tyre->SetDirection(0);
    tyre->SetRadius(wheel.radius);
    tyre->SetHeight(std::max(wheel.width, 0.05f));
    Rigidbody* body = loose->AddComponent<Rigidbody>();
    body->SetMass(wheel.mass);
    body->SetVelocity(velocity);
    const glm::vec3 axle = source->right();
    body->SetAngularVelocity(
        spin + axle * (glm::dot(glm::cross(up, velocity), axle) / std::max(wheel.radius, 0.05f)));
    wreck_.Keep(loose, static_cast<size_t>(std::max(KitSettings::Instance().maxWreckPieces, 0)));
    if (ReplayRecorder* replay = ReplayRecorder::main(); replay && controller_)
        replay->Precede(*loose->transform(), *controller_->transform());

    wheel.gameObject()->SetActive(false);
    if (model && !model->IsChildOf(wheel.transform()))
        model->gameObject()->SetActive(false);
}

void DamageModule::KeepSwitchedOffPanels() {
    CarController* controller = controller_.Get();
    if (!controller)
        return;
    for (size_t i = 0; i < panels_.size() && i < panelKept_.size(); ++i) {
        Component* panel = panels_[i].Get();
        // Off and no longer part of the vehicle: it came off and has been switched off.
        if (panelKept_[i] || !panel || panel->gameObject()->activeSelf() ||
            panel->transform()->IsChildOf(controller->transform()))
            continue;
        panelKept_[i] = true;
        WreckPieces::MeshPairs shown;
        GameObject* piece = WreckPieces::CopyPanel(*panel->gameObject(), &shown);
        if (ReplayRecorder* replay = ReplayRecorder::main()) {
            replay->Succeed(*panel->transform(), *piece->transform());
            for (const auto& [source, copy] : shown)
                replay->SucceedMesh(*source, *copy);
        }
        wreck_.Keep(piece, static_cast<size_t>(std::max(KitSettings::Instance().maxWreckPieces, 0)));
    }
}

void DamageModule::ClearWreck() {
    wreck_.Clear();
    panelKept_.assign(panels_.size(), false);
}

std::vector<MeshFilter*> DamageModule::deformableMeshes() const {
    std::vector<MeshFilter*> filters;
    for (const DeformableMesh& entry : meshes_)
        filters.push_back(entry.filter.Get());
    return filters;
}

void DamageModule::OnDestroy() {
    ClearWreck();
}

}  // namespace dw
