#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace dw {

class Camera;
class GameObject;
class Transform;

/// The pieces a vehicle lost that stay in the world: loose wheels and the panels that came off,
/// each its own body on the ground. At most a set number stay; past it the oldest one out of the
/// camera's view goes first (the oldest of all when every one is in view).
class WreckPieces {
public:
    /// Keeps `piece` (the newest) and removes old ones beyond `most` (0: none stay).
    void Keep(GameObject* piece, size_t most);
    /// Removes every kept piece.
    void Clear();
    /// The pieces still in the world, oldest first.
    std::vector<GameObject*> pieces() const;

    /// A new root object `name` on the wreck layer showing the meshes under `source` (active ones,
    /// dents as they are now) where they are, with no body yet.
    static GameObject* CopyMeshes(Transform& source, const std::string& name);
    /// A piece left by a panel that came off: a copy of `part`'s meshes and box colliders as one
    /// body of the part's mass, pose and motion.
    static GameObject* CopyPanel(GameObject& part);
    /// True when `piece` shows on `camera` (its position inside the view, in front of the camera).
    static bool InView(const GameObject& piece, const Camera& camera);

private:
    std::vector<Ref<GameObject>> pieces_;  // oldest first
};

}  // namespace dw
