/*
 * Walks from the object up through its parents, putting each name in front of the path.
 */
#include "engine/ui/HierarchyPath.h"

#include "engine/core/GameObject.h"

namespace dw {

std::string HierarchyPath(const GameObject& go) {
    std::string path = go.name();
    for (Transform* t = go.transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace dw
