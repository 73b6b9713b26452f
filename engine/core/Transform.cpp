/*
 * Keeps an object's local position, rotation and scale and derives world values from the parent
 * chain. The world matrix and world rotation are cached separately and recomputed on reading when
 * marked dirty; setters for world values convert into the parent's space and store local ones.
 * Angles are in degrees, applied z, then x, then y, with +z as forward. Changes of parent or
 * sibling order move the owning pointer between or within the lists that hold the objects.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace dw {

namespace {

// Brings an angle into 0 up to 360: 725 gives 5 and -90 gives 270, since fmod keeps the sign.
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0)
        r += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself, so values this close count as 0.
    if (r >= 359.9999f)
        r = 0.0f;
    return r;
}

// The live list that owns the object: its parent's children, or the scene's roots. It follows the
// current parent, so SetParent must ask before it changes the link.
std::vector<std::unique_ptr<GameObject>>& SiblingList(GameObject* go) {
    Transform* parent = go->transform()->parent();
    if (parent)
        return const_cast<std::vector<std::unique_ptr<GameObject>>&>(parent->gameObject()->children());
    return go->scene()->RootsInternal();
}

}  // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: z, then x, then y. Angles of (0, 90, 0) turn +z to +x.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 EulerFromQuat(const glm::quat& qIn) {
    glm::quat q = glm::normalize(qIn);
    // R = Ry * Rx * Rz; the element m[2][1] (row 1, column 2) is -sin(x).
    glm::mat3 m = glm::mat3_cast(q);
    float sinX = -m[2][1];
    // Rounding can push the sine just past 1, where asin would give NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    // Up to about 89.74 degrees of pitch the cosine of x is large enough to cancel out of both
    // atan2 calls. A pitch of -30 comes back as 330.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// The list holds plain pointers, so a queued transform must leave it before it dies. The flag
// spares the others the search.
Transform::~Transform() {
    if (queuedMove_)
        std::erase(movedRects_, this);
}

void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    Touch();
}

glm::vec3 Transform::localEulerAngles() const {
    return EulerFromQuat(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(QuatFromEuler(degrees));
}

// Skips a child whose two flags are both set, because what lies below it is then already dirty.
// This holds because reading a world value also cleans the ancestors it goes through; a clean node
// under a doubly dirty one would keep stale values.
void Transform::MarkWorldDirty() {
    worldDirty_ = rotationDirty_ = true;
    if (GameObject* go = gameObject()) {
        for (const auto& child : go->children()) {
            Transform* t = child->transform_;
            if (t && (!t->worldDirty_ || !t->rotationDirty_))
                t->MarkWorldDirty();
        }
    }
}

glm::mat4 Transform::localToWorldMatrix() const {
    if (!worldDirty_)
        return world_;
    // Scale applies first, then rotation, then translation.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    // Asking the parent first refreshes the whole chain above, which MarkWorldDirty relies on.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    // The object's own rotation and scale do not move its origin, so the parent's matrix is enough
    // and this object's cache stays untouched.
    return parent_ ? glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1.0f))
                   : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
    // Under an unrotated, unscaled parent at (5, 0, 0), world (7, 0, 0) is stored as (2, 0, 0).
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Touch();
}

glm::quat Transform::rotation() const {
    if (!parent_) {
        rotationDirty_ = false;  // read: the next change must mark what is below again
        return localRotation_;
    }
    if (rotationDirty_) {
        // Built from rotations alone rather than taken from the matrix, so scale cannot distort
        // it.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        rotationDirty_ = false;
    }
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    // Undoes the parent's rotation, so that parent times local gives the requested world rotation.
    localRotation_ =
        parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world);
    Touch();
}

glm::vec3 Transform::eulerAngles() const {
    return EulerFromQuat(rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(QuatFromEuler(degrees));
}

// Multiplies scales axis by axis and ignores rotation between levels, so it is only approximate
// when a rotated child sits under an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    SetPosition(p);
    SetRotation(r);
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

// Points take translation, rotation and scale; vectors drop the translation; directions take
// rotation only. With scale 2 at (5, 0, 0) and no rotation, (1, 0, 0) becomes (7, 0, 0), (2, 0, 0)
// and (1, 0, 0) respectively.
glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
    return rotation() * d;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}
glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(v, 0.0f));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns the object about its own axes, not the parent's.
    SetLocalRotation(localRotation_ * QuatFromEuler(eulerDegrees));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation is
    // kept.
    if (glm::dot(dir, dir) < 1e-12f)
        return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // When the view runs almost along the up vector their cross product nearly vanishes, so +z
    // stands in as up.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f)
        up = glm::vec3(0, 0, 1);
    // Left-handed look rotation: forward is +z.
    glm::vec3 right = glm::normalize(glm::cross(up, dir));
    // Already of unit length, as both inputs are unit vectors at right angles. Looking along +z
    // with +y up gives the identity.
    glm::vec3 realUp = glm::cross(dir, right);
    glm::mat3 basis(right, realUp, dir);
    SetRotation(glm::quat_cast(basis));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()->children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(children.size()))
        return nullptr;
    return children[static_cast<size_t>(index)]->transform();
}

// Walks one level of direct children per part, so "Arm/Hand" needs a child Arm that has a child
// Hand. The first match in sibling order wins, objects being destroyed are passed over, and a
// missing part gives null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (const auto& child : current->gameObject()->children()) {
            if (child->name() == part && !child->isDestroying()) {
                next = child->transform();
                break;
            }
        }
        current = next;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    auto& list = SiblingList(gameObject());
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == gameObject())
            return static_cast<int>(i);
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList(gameObject());
    int current = GetSiblingIndex();
    if (current < 0)
        return;
    // The index is the final place, counted after removal: moving A to 2 in A, B, C gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto owned = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(owned));
    MarkStructureChanged();
}

// A transform counts as a child of itself, which lets SetParent refuse both itself and its
// descendants with one test.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor)
            return true;
    }
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_)
        return;
    if (newParent && newParent->IsChildOf(this))
        return;  // would make a cycle
    GameObject* go = gameObject();
    // World values must be read while the old parent is still linked.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();

    Scene* oldScene = go->scene();
    auto& oldList = SiblingList(go);
    auto it = std::find_if(oldList.begin(), oldList.end(), [&](const auto& p) { return p.get() == go; });
    // Holds the object between the two lists; erasing the entry without this would destroy it.
    std::unique_ptr<GameObject> owned = std::move(*it);
    oldList.erase(it);

    parent_ = newParent;
    if (newParent) {
        newParent->gameObject()->children_.push_back(std::move(owned));
        // Only roots store their scene; a child's own pointer is cleared here.
        go->scene_ = nullptr;
    } else {
        go->scene_ = oldScene;
        oldScene->RootsInternal().push_back(std::move(owned));
    }
    // Otherwise the local values stay and the object moves with its new parent's space.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent scale of 2 stores 3. An axis where the parent's scale is 0
        // stores 0, avoiding a division by zero.
        localScale_ = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                                parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                                parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
    }
    // Needed even after the setters above, since the scale was written directly, and when the
    // local values were kept.
    Touch();
    MarkStructureChanged();
    // Components throughout the moved tree are told only now, when links, lists and local values
    // are final.
    go->VisitTree(true, [](const GameObject& node) {
        for (const auto& c : node.components())
            c->OnTransformParentChanged();
        return true;
    });
    go->RefreshTree();
}

}  // namespace dw
