#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace dw {

namespace {
int nextSceneHandle = 1;
}

Scene::Scene(std::string name, int buildIndex, Role role)
    : name_(std::move(name)), buildIndex_(buildIndex), handle_(nextSceneHandle++), role_(role) {}

Scene::~Scene() {
    // Children before parents is handled by unique_ptr; roots go last to first so later
    // objects, which may point at earlier ones, go first.
    while (!roots_.empty())
        roots_.pop_back();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& r : roots_)
        roots.push_back(r.get());
    return roots;
}

}  // namespace dw
