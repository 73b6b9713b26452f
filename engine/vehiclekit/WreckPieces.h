#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace dw {

class Camera;
class GameObject;
class MeshFilter;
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

    /// Each copied mesh's source and the copy that shows it.
    using MeshPairs = std::vector<std::pair<const MeshFilter*, MeshFilter*>>;

    /// A new root object `name` on the wreck layer showing the meshes under `source` (active ones,
    /// dents as they are now) where they are, with no body yet; `pairs`, when given, gets each
    /// copied mesh with its source.
    static GameObject* CopyMeshes(Transform& source, const std::string& name, MeshPairs* pairs = nullptr);
    /// A piece left by a panel that came off: a copy of `part`'s meshes and box colliders as one
    /// body of the part's mass, pose and motion; `pairs` as for CopyMeshes.
    static GameObject* CopyPanel(GameObject& part, MeshPairs* pairs = nullptr);
    /// True when `piece` shows on `camera` (its position inside the view, in front of the camera).
    static bool InView(const GameObject& piece, const Camera& camera);

private:
    std::vector<Ref<GameObject>> pieces_;  // oldest first
};

}  // namespace dw
