#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace dw {

class RectTransform;

/// Position, rotation and scale of a game object, relative to its parent, and the hierarchy.
/// Axes: x right, y up, z forward; Euler angles in degrees, applied z, then x, then y.
class Transform : public Component {
public:
    ~Transform() override;
    /// The parent transform, or null at a scene root.
    Transform* parent() const { return parent_; }
    /// Reparents; with `worldPositionStays` the world pose is kept, else the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// The topmost ancestor (this one at a root).
    Transform* root() const;
    /// Number of direct children.
    int childCount() const;
    /// The i-th child in sibling order.
    Transform* GetChild(int index) const;
    /// The direct child named `name` ("a/b" walks down), or null.
    Transform* Find(const std::string& path) const;
    /// Position among the parent's children (or among the scene's roots).
    int GetSiblingIndex() const;
    /// Moves this transform to `index` among its siblings.
    void SetSiblingIndex(int index);
    /// Moves this transform before all its siblings.
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// Moves this transform after all its siblings.
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    /// True when `ancestor` is this transform or one of its parents.
    bool IsChildOf(const Transform* ancestor) const;

    /// Local pose relative to the parent.
    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        Touch();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        Touch();
    }
    /// Local Euler angles in degrees (z, then x, then y).
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    /// World pose.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    /// The world scale, ignoring any skew from rotated parents.
    glm::vec3 lossyScale() const;
    /// Sets world position and rotation together.
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    /// Unit axes in world space.
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    /// Local-to-world and world-to-local matrices.
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    /// Local point to world, and back.
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    /// Local direction to world (rotation only), and back.
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    /// Local vector to world (rotation and scale), and back.
    glm::vec3 TransformVector(const glm::vec3& local) const;
    glm::vec3 InverseTransformVector(const glm::vec3& world) const;
    /// Moves by `delta` in world space.
    void Translate(const glm::vec3& delta) { SetPosition(position() + delta); }
    /// Turns by Euler angles in local space.
    void Rotate(const glm::vec3& eulerDegrees);
    /// Turns so forward points at `target`, with `worldUp` as up.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    /// Counts every change of this transform's local pose (physics uses it to spot teleports).
    uint64_t changeCount() const { return changeCount_; }
    /// Engine-internal: the RectTransforms whose local pose changed (or was read from content)
    /// since the UI pass last placed them, each once.
    static std::vector<Transform*>& MovedRects() { return movedRects_; }

    /// This transform as a RectTransform, or null for a plain one (no cast on hot paths).
    /// (Defined in RectTransform.h.)
    RectTransform* AsRectTransform();
    const RectTransform* AsRectTransform() const;

    template <class V>
    void Reflect(V& v) {
        v("localPosition", localPosition_);
        v("localRotation", localRotation_);
        v("localScale", localScale_);
        MarkPoseChanged();  // the fields may have been written
    }

protected:
    void Touch() {
        ++changeCount_;
        MarkPoseChanged();
    }
    /// Marks the cached world matrices of this transform and all below it out of date.
    void MarkPoseChanged() {
        if (!worldDirty_ || !rotationDirty_)
            MarkWorldDirty();
        if (isRect_)
            NoteRectMoved();
    }
    void NoteRectMoved() {
        if (!queuedMove_) {
            queuedMove_ = true;
            movedRects_.push_back(this);
        }
    }
    /// Set by RectTransform's constructor.
    bool isRect_ = false;
    /// True while this transform is in MovedRects().
    bool queuedMove_ = false;
    friend class GameObject;

private:
    Transform* parent_ = nullptr;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    uint64_t changeCount_ = 0;
    // A dirty transform has only dirty transforms below it: a world matrix is only ever worked
    // out after its parent's, so marking can stop at the first one already dirty.
    // The same holds for the world rotation, cached on its own.
    mutable bool worldDirty_ = true;
    mutable bool rotationDirty_ = true;
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    void MarkWorldDirty();
    static inline std::vector<Transform*> movedRects_;
};

/// Rotation from Euler angles in degrees, applied z, then x, then y.
glm::quat QuatFromEuler(const glm::vec3& degrees);
/// Euler angles in degrees (each 0..360) of a rotation, in the order of QuatFromEuler.
glm::vec3 EulerFromQuat(const glm::quat& q);

}  // namespace dw
